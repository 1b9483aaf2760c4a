// The other-projects room: notebook page 10 "Další projekty" and the picture
// windows TForm10, TForm11 (a gallery of two) and TForm13.
//
// Data flow: each of the page's six buttons asks for one thing through a
// signal and the application carries it out: a file of the program folder
// to start (services' startProgram, which runs the native file in a terminal
// window and reports nothing), the maker's web page to open (openUrl), or a
// picture window to show. The gallery windows likewise ask for each other;
// every window keeps only its place on the screen.
#pragma once

#include <QString>
#include <QWidget>
#include <memory>

namespace platform {
class Services;
}
namespace Ui {
class OtherProjectsPage;
}

namespace projects {

// The maker's web page, a build setting (TIRVALONA_MAKER_WEB_PAGE).
inline const QString makerWebPage = QStringLiteral(TIRVALONA_MAKER_WEB_PAGE);

class OtherProjectsPage : public QWidget {
    Q_OBJECT
public:
    OtherProjectsPage(platform::Services &services, QString programFolder, QWidget *parent = nullptr);
    ~OtherProjectsPage() override;

    void BitBtn1iClick(); // "Tirvalona"
    void BitBtn2iClick(); // "TirvalonaPHP"
    void BitBtn3iClick(); // "Spustak"
    void BitBtn6iClick(); // "Spustak2"
    void BitBtn5iClick(); // "Retusar"
    void BitBtn4iClick(); // "Pikselar"

signals:
    // A file of the program folder, by its Windows name, to start without waiting.
    void programStartRequested(const QString &path);
    void webPageRequested(const QString &address);
    void form10Requested();
    void form13Requested();

private:
    platform::Services &services_;
    QString programFolder_;
    std::unique_ptr<Ui::OtherProjectsPage> ui_;
};

} // namespace projects
