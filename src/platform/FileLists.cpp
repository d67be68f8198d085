/*
 * Drive, folder and file lists for choosing a file, chained so that each points the next at a new
 * place. A change of drive emits driveChanged, which buildFileChooser's connection hands to
 * DirListBox::setPath. That call refills the folder list and emits pathChanged, which
 * FileListBox::setPath turns into a fresh listing. Paths are made absolute and clean before they
 * are compared or shown, so two spellings of one folder match.
 */
#include "platform/FileLists.h"

#include "platform/Appearance.h"

#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QStorageInfo>

namespace platform {

namespace {

const int kPathRole = Qt::UserRole + 1;

// Relative paths resolve against the working directory, and "." and ".." steps and stray slashes
// go, so "/home/u/docs/../" becomes "/home/u".
QString cleanPath(const QString& path)
{
    return QDir::cleanPath(QDir(path).absolutePath());
}

// Only ready volumes mounted under /media/, /mnt/ or /run/media/ count as user drives, and any
// other mount point, such as /boot, is left out.
bool isUserVolume(const QStorageInfo& volume)
{
    const QString root = volume.rootPath();
    return volume.isValid() && volume.isReady()
        && (root.startsWith(QLatin1String("/media/")) || root.startsWith(QLatin1String("/mnt/"))
            || root.startsWith(QLatin1String("/run/media/")));
}

} // namespace

DriveListBox::DriveListBox(QWidget* parent)
    : QComboBox(parent)
{
    reload();
    connect(this, &QComboBox::currentIndexChanged, this, [this](int) { Q_EMIT driveChanged(drive()); });
}

QString DriveListBox::homeDrive()
{
    return cleanPath(QDir::homePath());
}

void DriveListBox::reload()
{
    // Blocks currentIndexChanged while the list is cleared and refilled, so a reload never emits
    // driveChanged, even when the old drive is gone and the selection falls back to the home
    // folder.
    const QSignalBlocker block(this);
    const QString current = drive();
    clear();
    addItem(QStringLiteral("Carpeta personal (%1)").arg(homeDrive()), homeDrive());
    addItem(QStringLiteral("/"), QStringLiteral("/"));
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes())
        if (isUserVolume(volume))
            addItem(QStringLiteral("%1 (%2)").arg(volume.displayName(), volume.rootPath()), volume.rootPath());
    const int index = findData(current);
    setCurrentIndex(index >= 0 ? index : 0);
}

QString DriveListBox::drive() const
{
    return currentData().toString();
}

void DriveListBox::setDrive(const QString& path)
{
    // Cleaned to match the stored roots; a path not among them, such as a folder inside the home
    // one, is added at the end as a drive of its own.
    const QString root = cleanPath(path);
    int index = findData(root);
    if (index < 0) {
        addItem(root, root);
        index = count() - 1;
    }
    if (index == currentIndex())
        Q_EMIT driveChanged(root);   // setting the same drive again still points the lists at it
    else
        setCurrentIndex(index);
}

DirListBox::DirListBox(QWidget* parent)
    : QListWidget(parent)
{
    connect(this, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        setPath(item->data(kPathRole).toString());
    });
}

void DirListBox::setPath(const QString& path)
{
    const QString clean = cleanPath(path);
    // Skips the refill and the signal only when the list already shows this path; an empty list is
    // filled even for the same path.
    if (clean == path_ && count() > 0)
        return;
    path_ = clean;
    fill();
    Q_EMIT pathChanged(path_);
}

void DirListBox::fill()
{
    clear();
    // The path from the root down, each level indented one step more.
    QStringList parts = path_.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString at = QStringLiteral("/");
    auto* root = new QListWidgetItem(QStringLiteral("/"), this);
    root->setData(kPathRole, at);
    int depth = 1;
    for (const QString& part : parts) {
        // Joining with a slash only when at lacks one avoids "//" after the root. For
        // "/usr/share", at goes "/", "/usr", "/usr/share", shown as "/", "  usr", "    share".
        at = at.endsWith(QLatin1Char('/')) ? at + part : at + QLatin1Char('/') + part;
        auto* item = new QListWidgetItem(QString(depth * 2, QLatin1Char(' ')) + part, this);
        item->setData(kPathRole, at);
        ++depth;
    }
    // The current row is the current folder's own line, set before its subfolders are added below
    // it one indent deeper.
    setCurrentRow(count() - 1);
    const QDir dir(path_);
    for (const QFileInfo& sub : dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden,
                                                  QDir::Name | QDir::IgnoreCase)) {
        auto* item = new QListWidgetItem(QString(depth * 2, QLatin1Char(' ')) + sub.fileName(), this);
        item->setData(kPathRole, sub.absoluteFilePath());
    }
}

FileListBox::FileListBox(QWidget* parent)
    : QListWidget(parent)
{
    connect(this, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        Q_EMIT fileClicked(item->text());
    });
    connect(this, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        Q_EMIT fileDoubleClicked(item->text());
    });
}

void FileListBox::setPath(const QString& path)
{
    path_ = cleanPath(path);
    refresh();
}

void FileListBox::setPattern(const QString& pattern)
{
    pattern_ = pattern;
    refresh();
}

void FileListBox::refresh()
{
    clear();
    if (path_.isEmpty())
        return;
    QDir dir(path_);
    // "*.xls;*.csv" becomes two name filters; an empty pattern gives no filter, and QDir then
    // lists every file.
    const QStringList names = dir.entryList(pattern_.split(QLatin1Char(';'), Qt::SkipEmptyParts),
                                            QDir::Files | QDir::Hidden | QDir::System,
                                            QDir::Name | QDir::IgnoreCase);
    addItems(names);
}

QString FileListBox::fileName() const
{
    const QListWidgetItem* item = currentItem();
    // A current item alone is not enough: it must also be selected, otherwise the result is "".
    return item && item->isSelected() ? item->text() : QString();
}

bool FileListBox::selectFile(const QString& name)
{
    const QList<QListWidgetItem*> found = findItems(name, Qt::MatchExactly);
    if (found.isEmpty())
        return false;
    setCurrentItem(found.first());
    found.first()->setSelected(true);
    return true;
}

void FileChooser::startAtHome() const
{
    // setDrive emits driveChanged even when the home drive is already current, so a wired chooser
    // follows through the signals. The next two lines set the lists directly too, and the folder
    // list skips a second refill for the same path.
    drives->setDrive(DriveListBox::homeDrive());
    folders->setPath(drives->drive());
    files->setPath(folders->path());
}

FileChooser buildFileChooser(QWidget* frame, const QString& dirName, const QString& drvName,
                             const QString& filName, const QString& pattern)
{
    FileChooser chooser;
    auto* directorios = control<QGroupBox>(frame, QStringLiteral("Frame2"), 120, 300, 3000, 2880);
    directorios->setTitle(QStringLiteral("Directorios"));
    chooser.folders = control<DirListBox>(directorios, dirName, 120, 300, 2760, 2460);
    auto* unidades = control<QGroupBox>(frame, QStringLiteral("Frame3"), 120, 3300, 3000, 780);
    unidades->setTitle(QStringLiteral("Unidades"));
    chooser.drives = control<DriveListBox>(unidades, drvName, 120, 300, 2760, 330);
    auto* archivos = control<QGroupBox>(frame, QStringLiteral("Frame4"), 3240, 300, 3000, 3780);
    archivos->setTitle(QStringLiteral("Archivos"));
    chooser.files = control<FileListBox>(archivos, filName, 120, 300, 2760, 3360);
    QFont italic = chooser.files->font();
    italic.setItalic(true);
    chooser.files->setFont(italic);
    chooser.files->setPattern(pattern);

    // The lambdas capture the list pointers, not the chooser, which is returned by copy. Each
    // connection uses the receiving list as its context, so it ends when that list is destroyed.
    DirListBox* folders = chooser.folders;
    FileListBox* files = chooser.files;
    QObject::connect(chooser.drives, &DriveListBox::driveChanged, folders,
                     [folders](const QString& root) { folders->setPath(root); });
    QObject::connect(folders, &DirListBox::pathChanged, files, [files](const QString& path) { files->setPath(path); });
    return chooser;
}

} // namespace platform
