/*
 * A record navigation bar of first, previous, next and last buttons around a caption, bound to one
 * table of a local database file. refresh opens the file when its name changed, reads the rows the
 * source selects together with their rowids, and goes to the first row. The position runs from -1
 * to the row count, and every move emits positionChanged. edit and addNew fill a buffer from the
 * current row or with nulls; setField marks the columns it changes, and update writes only those
 * with UPDATE or INSERT. Every move and every refresh drops an unsaved edit.
 */
#include "platform/RecordBar.h"

#include <QHBoxLayout>

namespace platform {

namespace {

QToolButton* makeButton(const QString& text, const QString& tip, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setText(text);
    button->setToolTip(tip);
    button->setAutoRaise(true);
    return button;
}

LocalFileError notBound(const QString& what)
{
    // Every error of the bar is a Statement error carrying the given text.
    return LocalFileError(LocalFileError::Kind::Statement, what);
}

} // namespace

RecordBar::RecordBar(const QString& caption, QWidget* parent)
    : QWidget(parent)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    first_ = makeButton(QStringLiteral("|<"), QStringLiteral("Primero"), this);
    previous_ = makeButton(QStringLiteral("<"), QStringLiteral("Anterior"), this);
    label_ = new QLabel(caption, this);
    label_->setFrameShape(QFrame::Panel);
    label_->setFrameShadow(QFrame::Sunken);
    label_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    next_ = makeButton(QStringLiteral(">"), QStringLiteral("Siguiente"), this);
    last_ = makeButton(QStringLiteral(">|"), QStringLiteral("Último"), this);
    layout->addWidget(first_);
    layout->addWidget(previous_);
    layout->addWidget(label_);
    layout->addWidget(next_);
    layout->addWidget(last_);
    connect(first_, &QToolButton::clicked, this, &RecordBar::moveFirst);
    connect(previous_, &QToolButton::clicked, this, [this] {
        movePrevious();
        // movePrevious can leave the position at -1 before the first row; a click on the button
        // puts it back on the first.
        if (bof() && !rows_.isEmpty())
            moveFirst();   // the bar's buttons stop at the first and last rows
    });
    connect(next_, &QToolButton::clicked, this, [this] {
        moveNext();
        if (eof() && !rows_.isEmpty())
            moveLast();
    });
    connect(last_, &QToolButton::clicked, this, &RecordBar::moveLast);
    updateButtons();
}

void RecordBar::refresh()
{
    cancelUpdate();
    // Opens again when nothing is open or the database name changed; the old rows are cleared
    // first, so a failed open leaves the bar empty.
    if (!file_ || openedName_ != databaseName_) {
        file_.reset();
        rows_.clear();
        rowIds_.clear();
        fields_.clear();
        position_ = -1;
        auto file = LocalFile::open(databaseName_, password_, LocalFile::Mode::MustExist);
        file->createTables();
        file_ = file;
        openedName_ = databaseName_;
    }
    // An empty table name or a table the file lacks throws before any query.
    if (source_.table.isEmpty() || !file_->hasTable(source_.table))
        throw notBound(QStringLiteral("La base de datos local no tiene la tabla %1").arg(source_.table));

    // rowid comes first so each row's id is known to UPDATE; where and orderBy are inserted as
    // given, with params bound.
    QString sql = QStringLiteral("SELECT rowid AS _fila_, * FROM %1").arg(LocalFile::quoteName(source_.table));
    if (!source_.where.isEmpty())
        sql += QStringLiteral(" WHERE ") + source_.where;
    if (!source_.orderBy.isEmpty())
        sql += QStringLiteral(" ORDER BY ") + source_.orderBy;
    const LocalRows result = file_->query(sql, source_.params);

    // Column 0, the rowid, is split off: field indexes then match the table's columns and
    // rowIds_[i] belongs to rows_[i].
    fields_ = result.columns.mid(1);
    rows_.clear();
    rowIds_.clear();
    for (const QVariantList& row : result.rows) {
        rowIds_ << row.value(0).toLongLong();
        rows_ << row.mid(1);
    }
    setPosition(rows_.isEmpty() ? -1 : 0);
}

void RecordBar::setPosition(int position)
{
    position_ = position;
    updateButtons();
    Q_EMIT positionChanged(position_);
}

void RecordBar::updateButtons()
{
    // The buttons depend only on whether there are rows, never on the position.
    const bool any = !rows_.isEmpty();
    first_->setEnabled(any);
    previous_->setEnabled(any);
    next_->setEnabled(any);
    last_->setEnabled(any);
}

void RecordBar::moveFirst()
{
    cancelUpdate();
    setPosition(rows_.isEmpty() ? -1 : 0);
}

void RecordBar::movePrevious()
{
    cancelUpdate();
    if (position_ >= 0)
        setPosition(position_ - 1);
}

void RecordBar::moveNext()
{
    cancelUpdate();
    // Stops one past the last row (rows_.size()); movePrevious stops at -1.
    if (position_ < rows_.size())
        setPosition(position_ + 1);
}

void RecordBar::moveLast()
{
    cancelUpdate();
    setPosition(rows_.isEmpty() ? -1 : int(rows_.size()) - 1);
}

int RecordBar::fieldIndex(const QString& name) const
{
    // Case-insensitive; the first matching column wins, and -1 means none.
    for (int i = 0; i < fields_.size(); ++i)
        if (fields_[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QVariant RecordBar::field(const QString& name) const
{
    const int index = fieldIndex(name);
    if (index < 0)
        return QVariant();
    // While editing or adding, reads come from the buffer, unsaved values included.
    if (editMode_ != EditMode::None)
        return buffer_.value(index);
    if (bof() || eof())
        return QVariant();
    return rows_[position_].value(index);
}

void RecordBar::edit()
{
    if (!file_)
        throw notBound(QStringLiteral("La barra de registros no está abierta"));
    if (bof() || eof())
        throw notBound(QStringLiteral("No hay un registro actual"));
    buffer_ = rows_[position_];
    changed_ = QList<bool>(fields_.size(), false);
    editMode_ = EditMode::Edit;
}

void RecordBar::addNew()
{
    if (!file_)
        throw notBound(QStringLiteral("La barra de registros no está abierta"));
    // A new row starts all null; the position stays where it was.
    buffer_ = QVariantList(fields_.size());
    changed_ = QList<bool>(fields_.size(), false);
    editMode_ = EditMode::AddNew;
}

void RecordBar::setField(const QString& name, const QVariant& value)
{
    if (editMode_ == EditMode::None)
        throw notBound(QStringLiteral("El registro no está en edición"));
    const int index = fieldIndex(name);
    if (index < 0)
        throw notBound(QStringLiteral("La tabla %1 no tiene la columna %2").arg(source_.table, name));
    buffer_[index] = value;
    // Only columns marked here are written by update.
    changed_[index] = true;
}

void RecordBar::update()
{
    if (editMode_ == EditMode::None)
        return;
    QStringList names;
    QVariantList values;
    for (int i = 0; i < fields_.size(); ++i) {
        if (changed_[i]) {
            names << LocalFile::quoteName(fields_[i]);
            values << buffer_[i];
        }
    }
    const QString table = LocalFile::quoteName(source_.table);
    if (editMode_ == EditMode::AddNew) {
        QString sql;
        if (names.isEmpty()) {
            // With no column set, the row takes the table's defaults.
            sql = QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(table);
        } else {
            QStringList marks;
            for (int i = 0; i < names.size(); ++i)
                marks << QStringLiteral("?");
            sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                      .arg(table, names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
        }
        file_->execute(sql, values);
        const qint64 id = file_->lastInsertId();
        // Columns the statement left out read back as the file gave them.
        const LocalRows stored = file_->query(QStringLiteral("SELECT * FROM %1 WHERE rowid = ?").arg(table), {id});
        // Appended at the end whatever orderBy says. Example: with no rows the position is -1 and
        // moves to 0, so the new row becomes current; otherwise the position stays.
        rows_ << (stored.rows.isEmpty() ? buffer_ : stored.rows[0]);
        rowIds_ << id;
        editMode_ = EditMode::None;
        if (position_ < 0)
            setPosition(0);
        else
            updateButtons();
        return;
    }
    if (!names.isEmpty()) {
        QStringList sets;
        for (const QString& n : names)
            sets << n + QStringLiteral(" = ?");
        // The rowid binds to the final "?" of the WHERE clause.
        values << rowIds_[position_];
        file_->execute(QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?").arg(table, sets.join(QStringLiteral(", "))),
                       values);
        rows_[position_] = buffer_;
    }
    // An edit that changed no field ends without writing.
    editMode_ = EditMode::None;
}

void RecordBar::cancelUpdate()
{
    // Called by every move and by refresh, so leaving a row discards its pending edit.
    editMode_ = EditMode::None;
    buffer_.clear();
    changed_.clear();
}

} // namespace platform
