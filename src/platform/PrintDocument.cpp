/*
 * Reads a recorded PrintDocument back as text: the texts of one page in print order, the same
 * texts grouped into lines by vertical position, and a dump of every operation under page headers,
 * with fonts and picture sizes.
 */
#include "platform/PrintDocument.h"

#include <QMap>
#include <QTextStream>
#include <cmath>

namespace platform {

QStringList PrintDocument::pageTexts(int page) const
{
    QStringList out;
    for (const auto& op : ops)
        if (op.kind == PrintOp::Kind::Text && op.page == page)
            out << op.text;
    return out;
}

QStringList PrintDocument::pageLines(int page) const
{
    QMap<long long, QMap<long long, QString>> lines;  // y -> x -> text
    for (const auto& op : ops) {
        if (op.kind != PrintOp::Kind::Text || op.page != page)
            continue;
        // Positions are rounded to whole twips, so texts whose y differs by under half a twip
        // share a line; QMap keeps y and x ascending, giving lines top to bottom and cells left to
        // right.
        auto& line = lines[std::llround(op.y)];
        auto& cell = line[std::llround(op.x)];
        // Texts at the same rounded x are joined without a blank, in the order printed.
        cell = cell.isEmpty() ? op.text : cell + op.text;
    }
    QStringList out;
    for (const auto& line : lines)
        out << QStringList(line.values()).join(QLatin1Char(' '));
    return out;
}

static QString fontText(const PrintFont& f)
{
    QString s = QStringLiteral("%1 %2").arg(f.name).arg(f.size);
    if (f.bold)
        s += QStringLiteral(" bold");
    if (f.italic)
        s += QStringLiteral(" italic");
    if (f.underline)
        s += QStringLiteral(" underline");
    return s;
}

QString PrintDocument::dump() const
{
    QString out;
    QTextStream ts(&out);
    auto orientation = [&](int page) {
        // Pages count from 1 while the vector counts from 0; at() throws when a page has no
        // orientation entry.
        const auto o = pages.at(static_cast<size_t>(page - 1));
        return o == PageOrientation::Portrait ? QStringLiteral("portrait") : QStringLiteral("landscape");
    };
    // Page 1 has no NewPage operation, so its header is written before the loop.
    ts << "page 1 " << orientation(1) << "\n";
    for (const auto& op : ops) {
        switch (op.kind) {
        case PrintOp::Kind::Text:
            ts << "  " << std::lround(op.x) << "," << std::lround(op.y) << " [" << fontText(op.font)
               << "] " << op.text << "\n";
            break;
        case PrintOp::Kind::Picture:
            ts << "  " << std::lround(op.x) << "," << std::lround(op.y) << " picture "
               << std::lround(op.width) << "x" << std::lround(op.height) << " (" << op.image.width()
               << "x" << op.image.height() << " px)\n";
            break;
        case PrintOp::Kind::NewPage:
            // A NewPage operation carries the page it ends, so the header names the following one.
            ts << "page " << op.page + 1 << " " << orientation(op.page + 1)
               << (op.automatic ? " (continued)" : "") << "\n";
            break;
        }
    }
    return out;
}

} // namespace platform
