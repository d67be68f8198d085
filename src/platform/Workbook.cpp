/*
 * Opens an .xls workbook through FreeXL and serves the cells of one selected sheet, while a small
 * compound-file reader in the anonymous namespace finds which worksheet was active when the file
 * was saved. The constructor opens the FreeXL handle, requires at least one sheet, asks
 * savedActiveSheet for the saved index and selects it, falling back to sheet 0. savedActiveSheet
 * reads the whole file, pulls the Workbook or Book stream out through CompoundFile::readStream and
 * scans the BIFF globals. selectSheet caches the used range in rows_ and columns_, which cell uses
 * to turn away out-of-range requests before calling FreeXL.
 */
#include "platform/Workbook.h"

#include <QFile>
#include <QFileInfo>

#include <freexl.h>

#include <cstring>
#include <vector>

namespace platform {

namespace {

// The index of the sheet that was active when the workbook was saved, read from
// the workbook's WINDOW1 record (its itabCur), counted among the worksheets as
// FreeXL counts them; -1 when the file does not say or cannot be followed. The
// file is an OLE compound document whose "Workbook" (or "Book") stream holds the
// BIFF records.
class CompoundFile {
public:
    explicit CompoundFile(QByteArray bytes) : data_(std::move(bytes)) {}

    // Appends to out the stream whose directory name matches wanted, ignoring case, and returns
    // true; a bad header, a broken chain or no matching entry returns false. The FAT is gathered
    // into fat_ first, then the directory chain, the mini stream and finally the wanted stream are
    // read through it.
    bool readStream(const QString& wanted, QByteArray& out)
    {
        // A file shorter than one 512-byte header, or not starting with the eight-byte
        // compound-file signature, is rejected.
        if (data_.size() < 512 || std::memcmp(data_.constData(), "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) != 0)
            return false;
        const unsigned shift = u16(0x1E);
        const unsigned miniShift = u16(0x20);
        // The sector size is 1 << shift, so shifts 7 to 16 allow 128 to 65536 bytes; shift 9 gives
        // 512-byte sectors. A mini block may not be larger than a sector.
        if (shift < 7 || shift > 16 || miniShift > shift)
            return false;
        sector_ = 1u << shift;
        const quint32 fatSectors = u32(0x2C);
        const quint32 firstDir = u32(0x30);
        const quint32 cutoff = u32(0x38);
        const quint32 firstMiniFat = u32(0x3C);
        quint32 difat = u32(0x44);
        const quint32 difatCount = u32(0x48);

        // The FAT, from the sector list in the header and its continuation.
        std::vector<quint32> fatList;
        // The header lists up to 109 FAT sector numbers from 0x4C on; reading stops once
        // fatSectors numbers are in.
        for (int i = 0; i < 109 && fatList.size() < fatSectors; ++i)
            fatList.push_back(u32(0x4C + 4 * i));
        // Each further DIFAT sector holds sector_/4 - 1 FAT sector numbers and ends with the
        // number of the next DIFAT sector: with 512-byte sectors, 127 entries and the link at byte
        // 508.
        for (quint32 n = 0; n < difatCount && fatList.size() < fatSectors && difat < kEnd; ++n) {
            const qint64 base = offsetOf(difat);
            if (base < 0)
                return false;
            const unsigned per = sector_ / 4 - 1;
            for (unsigned i = 0; i < per && fatList.size() < fatSectors; ++i)
                fatList.push_back(u32(base + 4 * i));
            difat = u32(base + 4 * per);
        }
        // Each FAT sector unpacks into sector_/4 links, so fat_[s] is the sector that follows s in
        // its chain.
        for (quint32 s : fatList) {
            const qint64 base = offsetOf(s);
            if (base < 0)
                return false;
            for (unsigned i = 0; i < sector_ / 4; ++i)
                fat_.push_back(u32(base + 4 * i));
        }

        QByteArray directory;
        if (!chain(firstDir, fat_, directory))
            return false;
        QByteArray ministream;
        bool ministreamRead = false;
        // Entries are 128 bytes. The name length at 0x40 counts bytes including the terminating
        // null, so an 8-character name stores 18 and yields 18/2 - 1 = 8 UTF-16 units; the length
        // is capped at 64 bytes.
        for (qint64 at = 0; at + 128 <= directory.size(); at += 128) {
            const char* entry = directory.constData() + at;
            const int nameBytes = qMin<int>(64, le16(entry + 0x40));
            const QString name = QString::fromUtf16(reinterpret_cast<const char16_t*>(entry),
                                                    qMax(0, nameBytes / 2 - 1));
            const quint8 type = quint8(entry[0x42]);
            const quint32 start = le32(entry + 0x74);
            const quint32 size = le32(entry + 0x78);
            // A first entry of type 5 carries the mini stream chain; it is read and cut to its
            // recorded size, and a failed read only makes small streams unreadable.
            if (at == 0 && type == 5) {
                ministreamRead = chain(start, fat_, ministream);
                ministream.truncate(size);
                continue;
            }
            if (type != 2 || name.compare(wanted, Qt::CaseInsensitive) != 0)
                continue;
            // Streams of cutoff bytes or more are chained through the FAT, smaller ones through
            // the mini FAT.
            if (size >= cutoff) {
                if (!chain(start, fat_, out))
                    return false;
            } else {
                // Small streams live in the mini stream, 64-byte blocks chained by the mini FAT.
                QByteArray miniFatBytes;
                if (!ministreamRead || !chain(firstMiniFat, fat_, miniFatBytes))
                    return false;
                std::vector<quint32> miniFat(miniFatBytes.size() / 4);
                for (size_t i = 0; i < miniFat.size(); ++i)
                    miniFat[i] = le32(miniFatBytes.constData() + 4 * i);
                const unsigned block = 1u << miniShift;
                quint32 s = start;
                // Mini block s sits at s * block in the mini stream, so block 3 of 64 bytes starts
                // at 192. The guard stops the walk after at most miniFat.size() + 1 blocks, so a
                // looping chain cannot run forever.
                for (size_t guard = 0; s < kEnd && guard <= miniFat.size(); ++guard) {
                    if (qint64(s + 1) * block > ministream.size() || s >= miniFat.size())
                        return false;
                    out.append(ministream.constData() + qint64(s) * block, block);
                    s = miniFat[s];
                }
            }
            // Chains come in whole sectors or blocks: a 1000-byte stream in two 512-byte sectors
            // arrives as 1024 bytes and keeps 1000.
            out.truncate(size);
            return true;
        }
        return false;
    }

private:
    static constexpr quint32 kEnd = 0xFFFFFFFA;   // end of chain and the special markers above it

    static quint16 le16(const char* p) { return quint16(quint8(p[0]) | quint8(p[1]) << 8); }
    static quint32 le32(const char* p) { return quint32(le16(p)) | quint32(le16(p + 2)) << 16; }
    // Reads past the end yield 0 for u16 and kEnd for u32, so a truncated file ends a chain rather
    // than reading outside data_.
    quint16 u16(qint64 at) const { return at + 2 <= data_.size() ? le16(data_.constData() + at) : 0; }
    quint32 u32(qint64 at) const { return at + 4 <= data_.size() ? le32(data_.constData() + at) : kEnd; }
    qint64 offsetOf(quint32 sector) const
    {
        // Sector s starts one sector past its number: with 512-byte sectors, sector 2 lies at (2 +
        // 1) * 512 = 1536. A marker or a sector running past the file gives -1.
        const qint64 at = (qint64(sector) + 1) * sector_;
        return sector < kEnd && at + sector_ <= data_.size() ? at : -1;
    }
    bool chain(quint32 start, const std::vector<quint32>& fat, QByteArray& out) const
    {
        quint32 s = start;
        // Fails on a sector outside the file or the FAT, or after more steps than the FAT has
        // entries, which stops a looping chain.
        for (size_t guard = 0; s < kEnd; ++guard) {
            const qint64 at = offsetOf(s);
            if (at < 0 || s >= fat.size() || guard > fat.size())
                return false;
            out.append(data_.constData() + at, sector_);
            s = fat[s];
        }
        return true;
    }

    QByteArray data_;
    unsigned sector_ = 512;
    std::vector<quint32> fat_;
};

int savedActiveSheet(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    // Returns -1 when the file cannot be opened or holds neither a Workbook nor a Book stream.
    CompoundFile compound(file.readAll());
    QByteArray stream;
    if (!compound.readStream(QStringLiteral("Workbook"), stream) && !compound.readStream(QStringLiteral("Book"), stream))
        return -1;
    // The globals come first and end with the first EOF record (0x000A).
    int active = -1;
    QList<bool> worksheets;   // one per BOUNDSHEET (0x0085), true for a worksheet
    // Each BIFF record is a little-endian 2-byte type and 2-byte length, then the body; a record
    // running past the stream ends the scan.
    for (qint64 at = 0; at + 4 <= stream.size();) {
        const auto* p = reinterpret_cast<const uchar*>(stream.constData() + at);
        const int type = p[0] | p[1] << 8;
        const int length = p[2] | p[3] << 8;
        if (at + 4 + length > stream.size())
            break;
        const uchar* body = p + 4;
        // Only the first WINDOW1 record counts, its index taken from body bytes 10 and 11; an EOF
        // at offset 0 does not end the scan.
        if (type == 0x003D && length >= 12 && active < 0)
            active = body[10] | body[11] << 8;
        else if (type == 0x0085 && length >= 6)
            worksheets << (body[5] == 0);
        else if (type == 0x000A && at > 0)
            break;
        at += 4 + length;
    }
    // The saved index counts every sheet, so it is remapped by counting the worksheets before it:
    // for worksheet, chart, worksheet and index 2, the result is 1. A saved sheet that is not a
    // worksheet gives -1.
    if (active < 0 || active >= worksheets.size() || !worksheets[active])
        return -1;
    int index = 0;
    for (int i = 0; i < active; ++i)
        index += worksheets[i] ? 1 : 0;
    return index;
}

} // namespace

XlsWorkbook::XlsWorkbook(const QString& path)
    : name_(QFileInfo(path).fileName())
{
    if (!QFileInfo::exists(path))
        throw WorkbookError(QStringLiteral("No se encontró la planilla %1").arg(name_));
    const void* handle = nullptr;
    // FreeXL may hand back a handle even when opening fails, so it is closed before throwing.
    if (freexl_open(QFile::encodeName(path).constData(), &handle) != FREEXL_OK) {
        if (handle)
            freexl_close(handle);
        throw WorkbookError(QStringLiteral("No se pudo leer la planilla %1").arg(name_));
    }
    handle_ = handle;
    unsigned int count = 0;
    // Closed here because a throwing constructor never reaches the destructor.
    if (freexl_get_info(handle_, FREEXL_BIFF_SHEET_COUNT, &count) != FREEXL_OK || count == 0) {
        freexl_close(handle_);
        handle_ = nullptr;
        throw WorkbookError(QStringLiteral("La planilla %1 no tiene hojas").arg(name_));
    }
    sheetCount_ = int(count);
    // -1 or an index beyond FreeXL's count falls back to the first sheet.
    const int active = savedActiveSheet(path);
    selectSheet(active >= 0 && active < sheetCount_ ? active : 0);
}

XlsWorkbook::~XlsWorkbook()
{
    if (handle_)
        freexl_close(handle_);
}

// An index out of range or a failed lookup gives an empty string instead of throwing; names are
// read as UTF-8.
QString XlsWorkbook::sheetName(int index) const
{
    const char* name = nullptr;
    if (index < 0 || index >= sheetCount_
        || freexl_get_worksheet_name(handle_, static_cast<unsigned short>(index), &name) != FREEXL_OK || !name)
        return QString();
    return QString::fromUtf8(name);
}

void XlsWorkbook::selectSheet(int index)
{
    // The bounds are checked before FreeXL is asked; the message numbers the sheet from 1.
    if (index < 0 || index >= sheetCount_
        || freexl_select_active_worksheet(handle_, static_cast<unsigned short>(index)) != FREEXL_OK)
        throw WorkbookError(QStringLiteral("No se pudo leer la hoja %1 de la planilla %2").arg(index + 1).arg(name_));
    unsigned int rows = 0;
    unsigned short columns = 0;
    if (freexl_worksheet_dimensions(handle_, &rows, &columns) != FREEXL_OK)
        throw WorkbookError(QStringLiteral("No se pudo leer la hoja %1 de la planilla %2").arg(index + 1).arg(name_));
    // The selection and used range change only after FreeXL has both switched sheet and reported
    // its size.
    selected_ = index;
    rows_ = int(rows);
    columns_ = int(columns);
}

QVariant XlsWorkbook::cell(int row, int column) const
{
    // Requests outside 1..rows_ and 1..columns_ return null without calling FreeXL; inside, they
    // shift to zero-based indexes, so (1, 1) asks for (0, 0).
    if (row < 1 || column < 1 || row > rows_ || column > columns_)
        return QVariant();
    FreeXL_CellValue value;
    if (freexl_get_cell_value(handle_, unsigned(row - 1), static_cast<unsigned short>(column - 1), &value) != FREEXL_OK)
        throw WorkbookError(QStringLiteral("No se pudo leer la celda de la fila %1 de la planilla %2").arg(row).arg(name_));
    // Integers widen to qlonglong, the text kinds including dates and times come from text_value
    // as UTF-8, and any other cell type gives null.
    switch (value.type) {
    case FREEXL_CELL_INT:
        return QVariant(qlonglong(value.value.int_value));
    case FREEXL_CELL_DOUBLE:
        return QVariant(value.value.double_value);
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME:
    case FREEXL_CELL_TIME:
        return QVariant(QString::fromUtf8(value.value.text_value));
    default:
        return QVariant();
    }
}

} // namespace platform
