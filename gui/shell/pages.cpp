/*
 * Defines the page table and the lookup from an object name to a position in it. A row's position
 * is the page's index, the number TForm1::selectPage takes, so moving a row renumbers its
 * neighbours. The table needs its full count of rows: a shorter initializer would still compile
 * and leave null names for the lookup to compare.
 */
#include "shell/pages.h"

#include "calculators/exam_page.h"
#include "calculators/sum_difference_page.h"
#include "calculators/triangle_page.h"
#include "calculators/wage_page.h"
#include "drawing/drawing_page.h"
#include "filetools/file_page.h"
#include "platform/program_layout.h"
#include "projects/other_projects_page.h"
#include "records/database_page.h"
#include "records/sentence_compiler_page.h"
#include "shell/grafika_page.h"

#include <cstring>

namespace shell {

namespace {

// Fits PageRow::make for a page class whose constructor takes just the services. No parent is
// passed, so the caller has to take ownership of the widget.
template <class Page> QWidget *withServices(const PageContext &context)
{
    return new Page(context.services);
}

template <class Page> QWidget *withRecords(const PageContext &context)
{
    return new Page(context.services, context.recordStore);
}

} // namespace

// The tab caption of page 5 has a small k, its menu commands a capital K.
const std::array<PageRow, PageCount> pages = {{
    {"Home", "Home", "Tirvalona1", "Home", Qt::Key_F1, "Home1", nullptr},
    {"PageA", "A +/- B", "AB1", "A +/- B", Qt::Key_F2, "AB2", &withServices<calculators::SumDifferencePage>},
    {"PageB", "90° 3úhelník", "N903helnk1", "90° 3úhelník", Qt::Key_F3, "N903helnk2",
     &withServices<calculators::TrianglePage>},
    {"PageC", "Mzdy", "Mzdy1", "Mzdy", Qt::Key_F4, "Mzdy2", &withServices<calculators::WagePage>},
    {"PageD", "Maturitní zkouška", "Maturitnzkouka1", "Maturitní zkouška", Qt::Key_F5, "Maturitnzkouka2",
     &withServices<calculators::ExamPage>},
    {"PageE", "Slovní kompilátor", "SlovnKompiltor1", "Slovní Kompilátor", Qt::Key_F6, "SlovnKompiltor2",
     &withRecords<records::SentenceCompilerPage>},
    {"PageF", "Práce se souborem", "Prcesesouborem1", "Práce se souborem", Qt::Key_F7, "Prcesesouborem2",
     [](const PageContext &c) -> QWidget * { return new filetools::FilePage(c.services, c.layout.workFolder); }},
    {"PageG", "Databáze", "Databze1", "Databáze", Qt::Key_F8, "Databze2", &withRecords<records::DatabasePage>},
    {"Grafika", "Grafika", "Grafika1", "Grafika", Qt::Key_F9, "Grafika2",
     [](const PageContext &) -> QWidget * { return new GrafikaPage; }},
    {"PageH", "Kreslení", "Kreslen1", "Kreslení", Qt::Key_F10, "Kreslen2", &withServices<drawing::DrawingPage>},
    {"PageI", "Další projekty", "Dalprojekty1", "Další projekty", Qt::Key_F11, "Dalprojekty2",
     [](const PageContext &c) -> QWidget * {
         return new projects::OtherProjectsPage(c.services, c.layout.programFolder);
     }},
}};

// Compares the text exactly, case included. "PageG" gives 7 but "PageH" gives 9, because the
// Grafika row lies between them, so an index can't be computed from the letter.
int pageIndex(const char *objectName)
{
    for (int index = 0; index < PageCount; ++index)
        if (std::strcmp(pages[index].objectName, objectName) == 0)
            return index;
    // qFatal does not return, so no value is needed after the loop.
    qFatal("No notebook page is named %s", objectName);
}

} // namespace shell
