#pragma once
// One print job as a list of operations: the texts placed on each page with
// their position and font, the pictures, and the page breaks. The printer
// records it while a report prints; a printer backend turns it into paper (or
// a PDF file) at the end of the document, and the tests read it back.
// Positions are in twips (1/1440 inch) from the top left corner of the
// printable area; font sizes are in points.

#include <QImage>
#include <QString>
#include <QStringList>
#include <vector>

namespace platform {

enum class PageOrientation { Portrait, Landscape };

// The font every document starts with is Times New Roman, 10 points, no
// style: the reports that name no face print in it unless they set their own.
// Its columns are narrow enough for the widest layouts (column 155 at 8
// points, column 140 at 9 points) on A4 and Letter in portrait, where Arial's
// are not; yet wide enough that column 10 at 7 points lies right of X 500,
// where every page starts, and its lines are no higher than Arial's.
struct PrintFont {
    QString name = QStringLiteral("Times New Roman");
    double size = 10;
    bool bold = false;
    bool italic = false;
    bool underline = false;

    bool operator==(const PrintFont&) const = default;
};

struct PrintOp {
    enum class Kind {
        Text,     // text at (x, y), the top of its line, in font
        Picture,  // image scaled into the rectangle (x, y, width, height)
        NewPage,  // the page ends here; the next page is page + 1
    };
    Kind kind = Kind::Text;
    int page = 1;  // from 1
    double x = 0;
    double y = 0;
    PrintFont font;
    QString text;
    double width = 0;
    double height = 0;
    QImage image;
    // NewPage only: the printer broke the page itself because the output
    // reached the bottom of the printable area (the report asked for no new page).
    bool automatic = false;
    // Text only: the print statement that placed it, counted from 1 in the
    // document (the texts of one statement can stand on several lines).
    int statement = 0;
};

struct PrintDocument {
    std::vector<PrintOp> ops;
    std::vector<PageOrientation> pages{PageOrientation::Portrait};  // one entry per page
    // The texts that ran past the right edge of the printable area and were
    // cut there, whole as they were given, in the order printed (a text wholly
    // past the edge leaves no operation, only its entry here).
    QStringList cut;

    int pageCount() const { return static_cast<int>(pages.size()); }
    bool isEmpty() const { return ops.empty(); }
    // The texts of one page (from 1), in the order they were printed.
    QStringList pageTexts(int page) const;
    // The texts of one page joined line by line: texts at the same vertical
    // position are joined with a blank, from left to right.
    QStringList pageLines(int page) const;
    // A stable text form of the whole document, one operation per line, for
    // comparisons with stored pages.
    QString dump() const;
};

} // namespace platform
