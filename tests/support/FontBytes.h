#pragma once
// DejaVu Sans's file as bytes in memory, its licence bits (OS/2 fsType) changed: a face that is
// no installed file, for the tests of embedding and of finding a face's file.

#include <QByteArray>
#include <QFile>

#include <gtest/gtest.h>

// DejaVu Sans with the low byte of its fsType set to `licence` (0x02: restricted-licence
// embedding only); everything else, its names included, as installed.
inline QByteArray DejaVuSansWithLicence(char licence)
{
    QFile file(QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    QByteArray data = file.readAll();
    auto read = [&data](qsizetype at, int bytes) {
        unsigned value = 0;
        for (int i = 0; i < bytes; ++i)
            value = value << 8 | static_cast<unsigned char>(data[at + i]);
        return value;
    };
    bool patched = false;
    for (unsigned table = 0; table < read(4, 2); ++table) {
        const qsizetype record = 12 + 16 * static_cast<qsizetype>(table);
        if (data.mid(record, 4) == "OS/2") {
            data[static_cast<qsizetype>(read(record + 8, 4)) + 9] = licence;
            patched = true;
        }
    }
    EXPECT_TRUE(patched);
    return data;
}
