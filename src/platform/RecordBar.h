#pragma once
// Record bar: a caption between first/previous and next/last buttons, bound to a
// table of the local file (optionally narrowed by a condition with bound values
// and ordered). It holds the rows it read, a current row, the beginning- and
// end-of-file marks, and edits or appends rows of its table.
//
// Binding: setDatabaseName (the file), setPassword (the local file's password),
// setRecordSource (the table and how to read it), then refresh(). refresh()
// creates the program's tables that the file lacks and throws LocalFileError when
// the file cannot be opened or read.

#include "platform/LocalFile.h"

#include <QLabel>
#include <QToolButton>
#include <QWidget>
#include <memory>

namespace platform {

struct RecordSource {
    QString table;           // a table of the local file
    QString where;           // condition with "?" placeholders, written by the program; empty for all rows
    QVariantList params;     // values bound to the placeholders, in order
    QString orderBy;         // order clause written by the program, e.g. "Fecha DESC"; empty for file order
};

class RecordBar : public QWidget {
    Q_OBJECT
public:
    explicit RecordBar(QWidget* parent = nullptr) : RecordBar(QString(), parent) {}
    RecordBar(const QString& caption, QWidget* parent);

    QString caption() const { return label_->text(); }
    void setCaption(const QString& caption) { label_->setText(caption); }

    void setDatabaseName(const QString& path) { databaseName_ = path; }
    const QString& databaseName() const { return databaseName_; }
    void setPassword(const QString& password) { password_ = password; }
    void setRecordSource(const RecordSource& source) { source_ = source; }
    void setRecordSource(const QString& table) { source_ = RecordSource{table, {}, {}, {}}; }
    const RecordSource& recordSource() const { return source_; }

    // Opens the file (when not open or when its name changed) and reads the rows;
    // the first row becomes current.
    void refresh();
    bool isOpen() const { return static_cast<bool>(file_); }
    std::shared_ptr<LocalFile> database() const { return file_; }

    int recordCount() const { return int(rows_.size()); }
    // Current row, 0-based; -1 before the first (BOF), recordCount() after the last (EOF).
    int position() const { return position_; }
    bool bof() const { return rows_.isEmpty() || position_ < 0; }
    bool eof() const { return rows_.isEmpty() || position_ >= rows_.size(); }
    void moveFirst();
    void movePrevious();
    void moveNext();
    void moveLast();

    const QStringList& fields() const { return fields_; }
    // Value of a field of the current row (or of the row being edited or added).
    QVariant field(const QString& name) const;

    // Starting an edit of the current row or a new row; setField changes the row
    // being edited; update() writes it to the file. A new row becomes the last row.
    void edit();
    void addNew();
    void setField(const QString& name, const QVariant& value);
    void update();
    void cancelUpdate();
    bool editing() const { return editMode_ != EditMode::None; }

Q_SIGNALS:
    void positionChanged(int position);

private:
    enum class EditMode { None, Edit, AddNew };
    void updateButtons();
    void setPosition(int position);
    int fieldIndex(const QString& name) const;

    QLabel* label_;
    QToolButton* first_;
    QToolButton* previous_;
    QToolButton* next_;
    QToolButton* last_;

    QString databaseName_;
    QString password_;
    RecordSource source_;
    std::shared_ptr<LocalFile> file_;
    QString openedName_;

    QStringList fields_;             // the table's columns
    QList<QVariantList> rows_;       // values in the order of fields_
    QList<qint64> rowIds_;           // the file's row id of each row
    int position_ = -1;

    EditMode editMode_ = EditMode::None;
    QVariantList buffer_;
    QList<bool> changed_;
};

} // namespace platform
