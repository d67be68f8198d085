/*
 * Ties the folder, file and drive list boxes together the way a file chooser uses them. Connecting
 * the folder list's pathChanged to the file list's setPath makes the file list follow the chosen
 * folder, filtered by its pattern. The test checks which names are shown and in what order,
 * selection by name, opening a subfolder by double-click, and the change signal of the drive list.
 */
#include "platform/FileLists.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace platform;

TEST(FileLists, FolderAndFileListsFollowTheChosenFolderAndPattern)
{
    QTemporaryDir dir;
    QDir(dir.path()).mkdir(QStringLiteral("sub"));
    // A hidden file, an upper-case extension, a file of another extension and a file inside a
    // subfolder test what the pattern admits.
    for (const char* name : {"a.xls", "B.XLS", ".oculta.xls", "c.mdb", "sub/d.xls"}) {
        QFile f(dir.filePath(QString::fromUtf8(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    DirListBox folders;
    FileListBox files;
    files.setPattern(QStringLiteral("*.xls"));
    QObject::connect(&folders, &DirListBox::pathChanged, &files, &FileListBox::setPath);
    folders.setPath(dir.path());
    QStringList shown;
    for (int i = 0; i < files.count(); ++i)
        shown << files.item(i)->text();
    // B.XLS matches *.xls regardless of case, the hidden file is listed, c.mdb and sub/d.xls are
    // not, and the order ignores case.
    EXPECT_EQ(shown, QStringList({".oculta.xls", "a.xls", "B.XLS"}));
    // Until a file is selected, fileName is empty.
    EXPECT_EQ(files.fileName(), QString());
    EXPECT_TRUE(files.selectFile(QStringLiteral("a.xls")));
    EXPECT_EQ(files.fileName(), QStringLiteral("a.xls"));

    // The folder list ends with the subfolders; a double-click opens one.
    QListWidgetItem* sub = folders.item(folders.count() - 1);
    ASSERT_EQ(sub->text().trimmed(), QStringLiteral("sub"));
    // Emitting the signal directly runs the same handling as a double-click: the folder list moves
    // into sub, and the connection moves the file list with it.
    Q_EMIT folders.itemDoubleClicked(sub);
    EXPECT_EQ(folders.path(), QDir(dir.filePath(QStringLiteral("sub"))).absolutePath());
    ASSERT_EQ(files.count(), 1);
    EXPECT_EQ(files.item(0)->text(), QStringLiteral("d.xls"));

    DriveListBox drives;
    EXPECT_EQ(drives.drive(), DriveListBox::homeDrive());
    QSignalSpy changed(&drives, &DriveListBox::driveChanged);
    // Changing the drive emits driveChanged once, carrying the new drive as its only argument.
    drives.setDrive(QStringLiteral("/"));
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed[0][0].toString(), QStringLiteral("/"));
}
