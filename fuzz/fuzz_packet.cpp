// XML data packets: reading never crashes or hangs, every row it gives has
// one value per field, and what the writer accepts reads back identically,
// through the packet functions and through a data set.

#include "FuzzCheck.h"

#include "platform/data/DataPacket.h"
#include "platform/data/DataSet.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <memory>

namespace {

QTemporaryDir *folder()
{
    static auto *dir = new QTemporaryDir;
    return dir;
}

QByteArray writeThenRead(data::DataSet &ds, const QString &path)
{
    data::savePacket(ds, path);
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    new QCoreApplication(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *bytes, size_t size)
{
    const QByteArray input(reinterpret_cast<const char *>(bytes), qsizetype(size));
    data::Packet packet;
    try {
        packet = data::parsePacket(input, QStringLiteral("fuzz.xml"));
    } catch (const data::PacketError &) {
        return 0;
    }
    for (const auto &row : packet.rows)
        FUZZ_CHECK(row.size() == packet.fields.size(), QStringLiteral("a row does not match its fields"));

    // Packet functions: what is written reads back and writes the same bytes.
    QByteArray written;
    try {
        written = data::packetBytes(packet);
    } catch (const data::PacketError &) {
        written.clear();
    }
    if (!written.isEmpty()) {
        data::Packet again;
        try {
            again = data::parsePacket(written, QStringLiteral("again.xml"));
        } catch (const data::PacketError &e) {
            fuzzFailure(QStringLiteral("written packet does not read back: ") + e.text());
        }
        FUZZ_CHECK(data::packetBytes(again) == written, QStringLiteral("packet round trip changed the bytes"));
    }

    // Data set: load, save, load, save gives the same file twice.
    const QString in = folder()->filePath(QStringLiteral("in.xml"));
    const QString out = folder()->filePath(QStringLiteral("out.xml"));
    {
        QFile f(in);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(input);
    }
    data::DataSet ds;
    try {
        data::loadPacket(ds, in);
    } catch (const data::Error &e) {
        fuzzFailure(QStringLiteral("a packet that parses does not load: ") + e.text());
    }
    QByteArray first;
    try {
        first = writeThenRead(ds, out);
    } catch (const data::PacketError &) {
        return 0;
    }
    data::DataSet reloaded;
    try {
        data::loadPacket(reloaded, out);
    } catch (const data::Error &e) {
        fuzzFailure(QStringLiteral("a saved data set does not load: ") + e.text());
    }
    FUZZ_CHECK(reloaded.rowCount() == ds.rowCount(), QStringLiteral("rows lost in the data set round trip"));
    FUZZ_CHECK(writeThenRead(reloaded, out) == first, QStringLiteral("data set round trip changed the file"));
    return 0;
}
