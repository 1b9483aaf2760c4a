// The anchor of the start-up benchmark: a bare Qt window of the main window's
// size with eleven empty tabs, shown the plain way.
#include <QApplication>
#include <QTabWidget>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QTabWidget tabs;
    for (const char *caption : {"Home", "A +/- B", "90° 3úhelník", "Mzdy", "Maturitní zkouška", "Slovní kompilátor",
                                "Práce se souborem", "Databáze", "Grafika", "Kreslení", "Další projekty"})
        tabs.addTab(new QWidget, QString::fromUtf8(caption));
    tabs.setWindowTitle(QStringLiteral("Tirvalona-chan"));
    tabs.resize(794, 586);
    tabs.show();
    return QApplication::exec();
}
