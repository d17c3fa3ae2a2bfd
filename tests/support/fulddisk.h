#pragma once

// A small file system of the test's own that the test can fill to the last block: a tmpfs
// mounted on a folder while the object lives, unmounted when it goes. The folder is a temporary
// one, or one the test names (created when missing, e.g. the Documents folder of the test's own
// home). Mounting takes root; where the mount cannot be had, Ok() is false and Grund() says why,
// for the test's GTEST_SKIP.
//
// Fyld(fri) lets a filler file take every free block and then gives back fri bytes, so that a
// file written next gets those bytes and then "No space left on device", as on a disk that is
// nearly full.

#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

class tFuldDisk {
public:
    static constexpr qint64 Blok = 4096;

    explicit tFuldDisk(const QString& mappe = QString(), int kilobytes = 64)
        : mMappe(mappe.isEmpty() ? mTmp.path() : mappe)
    {
        if (geteuid() != 0) {
            mGrund = QStringLiteral("mounting a tmpfs takes root, and the test does not run as root");
            return;
        }
        if ((mappe.isEmpty() && !mTmp.isValid()) || !QDir().mkpath(mMappe)) {
            mGrund = QStringLiteral("no folder to mount a tmpfs on");
            return;
        }
        const QByteArray valg = "size=" + QByteArray::number(kilobytes) + 'k';
        if (mount("tmpfs", QFile::encodeName(mMappe).constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                  valg.constData())
            != 0) {
            mGrund = QStringLiteral("mounting a tmpfs on %1 failed: %2")
                         .arg(mMappe, QString::fromLocal8Bit(std::strerror(errno)));
            return;
        }
        mMonteret = true;
    }
    ~tFuldDisk()
    {
        if (mMonteret && umount2(QFile::encodeName(mMappe).constData(), 0) != 0)
            umount2(QFile::encodeName(mMappe).constData(), MNT_DETACH);
    }
    tFuldDisk(const tFuldDisk&) = delete;
    tFuldDisk& operator=(const tFuldDisk&) = delete;

    bool Ok() const { return mMonteret; }
    const QString& Grund() const { return mGrund; }
    const QString& Mappe() const { return mMappe; }
    QString Sti(const QString& navn) const { return mMappe + u'/' + navn; }
    // The name of the filler file in the folder.
    static QString FyldNavn() { return QStringLiteral("fyld"); }

    // The filler takes every free block, then gives back fri bytes (rounded up to whole blocks).
    // True when that much, and no more, is free afterwards.
    bool Fyld(qint64 fri = 0)
    {
        const int fd = ::open(QFile::encodeName(Sti(FyldNavn())).constData(),
                              O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0)
            return false;
        const QByteArray blok(Blok, 'f');
        qint64 skrevet = 0;
        for (ssize_t n; (n = ::write(fd, blok.constData(), size_t(Blok))) > 0;)
            skrevet += n;
        const qint64 tilbage = (fri + Blok - 1) / Blok * Blok;
        const bool ok = errno == ENOSPC && skrevet >= tilbage && ::ftruncate(fd, skrevet - tilbage) == 0;
        ::close(fd);
        return ok && Fri() == tilbage;
    }
    // The filler goes: the room is free again.
    bool Toem() { return QFile::remove(Sti(FyldNavn())); }
    // The bytes free on the file system.
    qint64 Fri() const
    {
        struct statvfs s {};
        if (statvfs(QFile::encodeName(mMappe).constData(), &s) != 0)
            return -1;
        return qint64(s.f_bavail) * qint64(s.f_frsize);
    }

private:
    QTemporaryDir mTmp;
    QString mMappe;
    QString mGrund;
    bool mMonteret = false;
};
