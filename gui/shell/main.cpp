#include "platform/program_layout.h"
#include "platform/qt_services.h"
#include "platform/qt_texts.h"
#include "shell/application.h"

#include <QApplication>

#include <cstdio>
#include <optional>
#include <string_view>

namespace {

// --help and --version, as GNU programs have them: answered before Qt starts,
// so they need no display. The exit code, or none when the program runs.
std::optional<int> answerHelpOrVersion(int argc, char **argv)
{
    if (argc < 2)
        return std::nullopt;
    const std::string_view option = argv[1];
    if (option == "--help")
        std::fputs("Usage: Tirvalonachan [OPTION]\n"
                   "A notebook of eleven small programming exercises with a Czech user interface.\n"
                   "\n"
                   "  --help     display this help and exit\n"
                   "  --version  output version information and exit\n"
                   "\n"
                   "Qt's own options (-platform, -style, ...) are taken as well.\n",
                   stdout);
    else if (option == "--version")
        std::fputs("Tirvalonachan " TIRVALONA_VERSION "\n", stdout);
    else
        return std::nullopt;
    if (std::fflush(stdout) == 0 && !std::ferror(stdout))
        return 0;
    std::fputs("Tirvalonachan: write error\n", stderr);
    return 1;
}

// An argument Qt did not take: the program takes none.
int refuse(const char *argument)
{
    std::fprintf(stderr,
                 "Tirvalonachan: unrecognized option '%s'\n"
                 "Try 'Tirvalonachan --help' for more information.\n",
                 argument);
    return 2;
}

} // namespace

int main(int argc, char **argv)
{
    if (const std::optional<int> code = answerHelpOrVersion(argc, argv))
        return *code;
    QApplication qt(argc, argv); // takes Qt's own options out of argv
    // --help or --version after Qt's options is answered too.
    if (const std::optional<int> code = answerHelpOrVersion(argc, argv))
        return *code;
    if (argc > 1)
        return refuse(argv[1]);
    platform::installQtCzechTexts();
    // Popup menus open with a top-to-bottom animation where the style allows it.
    QApplication::setEffectEnabled(Qt::UI_AnimateMenu);
    platform::QtServices services;
    shell::Application app(services, platform::programLayout());
    return app.run();
}
