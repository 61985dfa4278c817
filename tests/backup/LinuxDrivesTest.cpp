/*
 * Tests LinuxDrives, which tells what kind of medium holds a folder, how large that medium is, how
 * much of it is free, and which mount points belong to removable media. A smoke test asks the real
 * machine about the root, a temporary folder and a folder not yet made inside it. The fixture
 * builds its own mount table and sysfs tree inside a temporary folder and passes both paths to the
 * LinuxDrives constructor, so every kind it reports comes from those tables. A last test calls the
 * static parseMountInfo and mountHolding directly to show which mount is chosen for a path.
 */
#include "platform/LinuxDrives.h"

#include "support/TestContext.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kelvane;
using kelvane::test::writeFile;

namespace {

TEST(LinuxDrivesSmoke, TheRootAndATemporaryFolderAreOnMediaOfSomeSize)
{
    QTemporaryDir dir;
    LinuxDrives drives;
    // The third folder does not exist yet; the test still expects a kind and sizes for it, taken
    // from the medium that would hold it.
    for (const QString& folder : {QStringLiteral("/"), dir.path() + "/", dir.path() + "/not/yet/made/"}) {
        const DriveKind kind = drives.kind(folder);
        // Both kinds are accepted because the real file system under these folders depends on the
        // machine running the test.
        EXPECT_TRUE(kind == DriveKind::Fixed || kind == DriveKind::Other) << folder.toStdString();
        EXPECT_GT(drives.freeSpace(folder), 0) << folder.toStdString();
        EXPECT_GE(drives.totalSize(folder), drives.freeSpace(folder)) << folder.toStdString();
    }
}

// A mount table and a sysfs tree of our own, with mount points inside a
// temporary folder so that the folders asked about really exist.
class LinuxDrivesTest : public ::testing::Test {
protected:
    LinuxDrivesTest()
    {
        // The canonical path, with symbolic links resolved, goes into the mount table, so the
        // folders asked about later start with exactly the same text as their mount points.
        root = QFileInfo(dir.path()).canonicalFilePath();
        for (const char* folder : {"usb/backup", "nas", "cd", "space name", "kernel", "plain"})
            QDir().mkpath(root + "/mnt/" + folder);
        const QString m = root + "/mnt/";
        // The mount table writes a space in a path as the octal escape \040, so the "space name"
        // folder is listed under that form, and the kind test expects it to be found through it.
        const QString escapedSpace = m + "space\\040name";
        // The table gives the root as ext4 on 8:0, usb as vfat on 8:17, nas as nfs4 on 0:50 (a
        // number with no sysfs link), cd as iso9660 on 11:0, "space name" as ext4 on 8:2 and
        // kernel as proc, then adds a line that is not a mount at all, which the parser has to
        // skip.
        writeFile(root + "/mountinfo",
                  ("28 1 8:0 / / rw,relatime shared:1 - ext4 /dev/sda1 rw\n"
                   "40 28 8:17 / " + m + "usb rw,nosuid - vfat /dev/sdb1 rw\n"
                   "41 28 0:50 / " + m + "nas rw - nfs4 server:/export rw\n"
                   "42 28 11:0 / " + m + "cd ro - iso9660 /dev/sr0 ro\n"
                   "43 28 8:2 / " + escapedSpace + " rw - ext4 /dev/sda2 rw\n"
                   "44 28 0:21 / " + m + "kernel rw - proc proc rw\n"
                   "this line is not a mount\n")
                      .toUtf8());
        const QString sys = root + "/sys";
        // sda is a fixed disk with two partitions, sdb a removable disk with one, and sr0 a
        // removable device with no partitions, so the removable flag is found either on the device
        // itself or on the disk above a partition.
        disk(sys, "sda", false, {"sda1", "sda2"});
        disk(sys, "sdb", true, {"sdb1"});
        disk(sys, "sr0", true, {});
        QDir().mkpath(sys + "/dev/block");
        link(sys, "8:0", "sda/sda1");
        link(sys, "8:2", "sda/sda2");
        link(sys, "8:17", "sdb/sdb1");
        link(sys, "11:0", "sr0");
    }

    // Each disk gets a removable file of "1" or "0", and each partition a subfolder holding a
    // partition file.
    static void disk(const QString& sys, const QString& name, bool removable, const QStringList& partitions)
    {
        const QString folder = sys + "/devices/pci0/block/" + name;
        writeFile(folder + "/removable", removable ? "1\n" : "0\n");
        for (const QString& partition : partitions)
            writeFile(folder + "/" + partition + "/partition", "1\n");
    }
    static void link(const QString& sys, const QString& numbers, const QString& target)
    {
        // The link lies in sys/dev/block, so going up two levels lands in sys and then leads into
        // the devices tree, giving the same layout of device numbers to device folders as the real
        // /sys/dev/block.
        QFile::link("../../devices/pci0/block/" + target, sys + "/dev/block/" + numbers);
    }

    // The drives read the fixture's two files instead of the system's own.
    LinuxDrives drives() const { return LinuxDrives(root + "/mountinfo", root + "/sys"); }

    QTemporaryDir dir;
    QString root;
};

TEST_F(LinuxDrivesTest, TellsTheMediumByFileSystemAndRemovableFlag)
{
    struct Case {
        const char* folder;
        DriveKind kind;
    };
    const LinuxDrives mounted = drives();
    // A folder not made yet under usb still counts as Removable through its mount; plain has no
    // mount of its own and falls under the root, a fixed ext4 partition.
    for (Case c : {Case{"usb/backup/", DriveKind::Removable}, Case{"usb/not/made/yet/", DriveKind::Removable},
                   Case{"nas/", DriveKind::Network}, Case{"cd/", DriveKind::CdRom},
                   Case{"space name/", DriveKind::Fixed}, Case{"kernel/", DriveKind::Other},
                   Case{"plain/", DriveKind::Fixed}}) {
        const QString folder = root + "/mnt/" + c.folder;
        EXPECT_EQ(mounted.kind(folder), c.kind) << c.folder;
    }
}

TEST_F(LinuxDrivesTest, ListsTheMountPointsOfRemovableMedia)
{
    // The order follows the mount table, usb before cd; nas is not listed even though its medium
    // is not fixed.
    EXPECT_EQ(drives().removableMounts(), (QStringList{root + "/mnt/usb/", root + "/mnt/cd/"}));
}

TEST_F(LinuxDrivesTest, AFolderWhoseMountIsUnknownIsOther)
{
    // With no mount table file every folder is Other and no removable mount is listed, and no
    // error is raised.
    const LinuxDrives unknown(root + "/no-mountinfo", root + "/sys");
    EXPECT_EQ(unknown.kind(root + "/mnt/plain/"), DriveKind::Other);
    EXPECT_TRUE(unknown.removableMounts().isEmpty());
}

TEST(LinuxDrivesMounts, TheLongestMountPointHoldingThePathWins)
{
    // Two mounts share /media/usb; the later line in the table has to win over the earlier.
    const auto mounts = LinuxDrives::parseMountInfo("1 0 8:0 / / rw - ext4 /dev/sda1 rw\n"
                                                    "2 1 8:1 / /media rw - ext4 /dev/sda2 rw\n"
                                                    "3 2 8:2 / /media/usb rw - vfat /dev/sdb1 rw\n"
                                                    "4 2 8:3 / /media/usb rw - exfat /dev/sdc1 rw\n");
    ASSERT_EQ(mounts.size(), 4u);
    EXPECT_EQ(LinuxDrives::mountHolding(mounts, "/media/usb/x")->fsType, "exfat"); // the later mount covers
    EXPECT_EQ(LinuxDrives::mountHolding(mounts, "/media/usb")->fsType, "exfat");
    // "/media/usbstick" starts with the text "/media/usb" but is not inside it, so the match has
    // to end at a whole path component.
    EXPECT_EQ(LinuxDrives::mountHolding(mounts, "/media/usbstick")->mountPoint, "/media");
    EXPECT_EQ(LinuxDrives::mountHolding(mounts, "/home")->mountPoint, "/");
    // An empty list of mounts gives no mount, which tests as false.
    EXPECT_FALSE(LinuxDrives::mountHolding({}, "/home"));
}

} // namespace
