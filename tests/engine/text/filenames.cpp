/*
 * Checks how a path is split into folder, name and extension, and how a file is looked up together
 * with its read-only state. The splitting tests work on text alone. The lookup tests use real
 * files, links and folders in a temporary directory owned by the fixture, which is new for each
 * test and is removed with it.
 */
#include "engine/text/filenames.h"

#include "support/qtprint.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

TEST(FileNames, SplitGivesFolderNameAndLastExtension)
{
    // The extension starts at the last dot after the last slash and includes that dot. Thus
    // "/a.b/c" has none, "/x/.skjult" has an empty name, and "/x/slut." has the extension ".". The
    // folder loses its closing slash unless it is the root.
    const struct {
        const char* file;
        const char* folder;
        const char* name;
        const char* ext;
    } cases[] = {
        {"/home/bo/proj.tar.gz", "/home/bo", "proj.tar", ".gz"},
        {"/home/bo/Måling.qer", "/home/bo", "Måling", ".qer"},
        {"data/README", "data", "README", ""},
        {"noter.txt", "", "noter", ".txt"},
        {"/root.qer", "/", "root", ".qer"},
        {"/a.b/c", "/a.b", "c", ""},
        {"/x/.skjult", "/x", "", ".skjult"},
        {"/x/slut.", "/x", "slut", "."},
        {"/x/", "/x", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        QString folder, name, ext;
        ASSERT_TRUE(SplitFilnavnOk(QString::fromUtf8(c.file), folder, name, ext));
        EXPECT_EQ(folder, QString::fromUtf8(c.folder));
        EXPECT_EQ(name, QString::fromUtf8(c.name));
        EXPECT_EQ(ext, QString::fromUtf8(c.ext));
    }
}

TEST(FileNames, ANameWithANulCharacterIsRefusedWithoutTouchingTheOutputs)
{
    QString folder = "f", name = "n", ext = "e";
    // The NUL is joined on as a QChar so that it sits inside the string. The outputs hold
    // recognisable values beforehand, which shows that a refusal leaves them alone.
    EXPECT_FALSE(SplitFilnavnOk(QStringLiteral("/tmp/a") + QChar(u'\0') + QStringLiteral("b.qer"),
                                folder, name, ext));
    EXPECT_EQ(folder, "f");
    EXPECT_EQ(name, "n");
    EXPECT_EQ(ext, "e");
}

class FilFindesTest : public ::testing::Test {
protected:
    QString Path(const char* name) const { return mDir.filePath(QString::fromLatin1(name)); }
    void Create(const char* name)
    {
        // The file is closed when f goes out of scope, so it is complete on disk when Create
        // returns.
        QFile f(Path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
    QTemporaryDir mDir;
};

TEST_F(FilFindesTest, AMissingFileIsNotFoundAndNotReadOnly)
{
    // Starting from true shows that the function itself sets the flag to false, even when it finds
    // no file.
    bool readOnly = true;
    EXPECT_FALSE(FilFindes(Path("mangler.qer"), readOnly));
    EXPECT_FALSE(readOnly);
    readOnly = true;
    EXPECT_FALSE(FilFindes(QString(), readOnly));
    EXPECT_FALSE(readOnly);
}

TEST_F(FilFindesTest, FilesAndLinksToFilesAreFoundFoldersAndBrokenLinksAreNot)
{
    Create("fil.qer");
    ASSERT_TRUE(QFile::link(Path("fil.qer"), Path("link.qer")));
    // The target does not exist. A symbolic link can still be made, and looking it up must follow
    // it and find nothing.
    ASSERT_TRUE(QFile::link(Path("væk.qer"), Path("brudt.qer")));
    ASSERT_TRUE(QDir(mDir.path()).mkdir("mappe"));
    bool readOnly = true;
    EXPECT_TRUE(FilFindes(Path("fil.qer"), readOnly));
    EXPECT_FALSE(readOnly);
    readOnly = true;
    EXPECT_TRUE(FilFindes(Path("link.qer"), readOnly));
    EXPECT_FALSE(readOnly);
    EXPECT_FALSE(FilFindes(Path("brudt.qer"), readOnly));
    EXPECT_FALSE(FilFindes(Path("mappe"), readOnly));
    EXPECT_FALSE(readOnly);
}

TEST_F(FilFindesTest, AFileTheUserCannotWriteIsReadOnly)
{
    // Permission bits do not stop root from writing, so the flag expected below would not be set.
    if (geteuid() == 0)
        GTEST_SKIP() << "root may write every file";
    Create("laast.qer");
    ASSERT_TRUE(QFile::setPermissions(Path("laast.qer"), QFile::ReadOwner | QFile::ReadUser));
    bool readOnly = false;
    EXPECT_TRUE(FilFindes(Path("laast.qer"), readOnly));
    EXPECT_TRUE(readOnly);
}

}  // namespace
