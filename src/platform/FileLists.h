#pragma once
// The drive, folder and file list boxes of the file-choosing windows, as on Linux:
// the "drives" are the places a user starts from (the home folder, the root of
// the file system and mounted volumes), the folder list shows the path from the
// root down to the current folder followed by its subfolders, and the file list
// shows the current folder's files that match a pattern (hidden files too).

#include <QComboBox>
#include <QListWidget>
#include <QString>
#include <QStringList>

namespace platform {

class DriveListBox : public QComboBox {
    Q_OBJECT
public:
    explicit DriveListBox(QWidget* parent = nullptr);
    // The root path of the current drive.
    QString drive() const;
    // Selects the drive whose root is path (added to the list when missing).
    void setDrive(const QString& path);
    // The place the windows start at: the user's home folder.
    static QString homeDrive();
    void reload();

Q_SIGNALS:
    void driveChanged(const QString& root);
};

class DirListBox : public QListWidget {
    Q_OBJECT
public:
    explicit DirListBox(QWidget* parent = nullptr);
    const QString& path() const { return path_; }
    // Shows path (made absolute and clean); emits pathChanged when it changes.
    void setPath(const QString& path);

Q_SIGNALS:
    void pathChanged(const QString& path);

private:
    void fill();
    QString path_;
};

class FileListBox : public QListWidget {
    Q_OBJECT
public:
    explicit FileListBox(QWidget* parent = nullptr);
    const QString& path() const { return path_; }
    void setPath(const QString& path);
    // Patterns separated by ";" ("*.xls"); matched without regard to letter case.
    void setPattern(const QString& pattern);
    const QString& pattern() const { return pattern_; }
    // Name of the selected file, "" when none is selected.
    QString fileName() const;
    // Selects the named file; false when it is not listed.
    bool selectFile(const QString& name);
    void refresh();

Q_SIGNALS:
    void fileClicked(const QString& name);
    void fileDoubleClicked(const QString& name);

private:
    QString path_;
    QString pattern_ = QStringLiteral("*.*");
};

// The three lists of a file-choosing window inside a frame: frames "Directorios"
// (folder list), "Unidades" (drive list) and "Archivos" (file list, italic, with
// the pattern), wired so that a change of drive points the folder list at it and
// a change of folder points the file list at it. Positions in twips of frame.
struct FileChooser {
    DriveListBox* drives = nullptr;
    DirListBox* folders = nullptr;
    FileListBox* files = nullptr;
    // Drive, folder and file lists at the user's home folder.
    void startAtHome() const;
};
FileChooser buildFileChooser(QWidget* frame, const QString& dirName, const QString& drvName,
                             const QString& filName, const QString& pattern);

} // namespace platform
