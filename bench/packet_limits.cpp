// Refuses the three packets that lie beyond PacketLimits (100,000 attributes
// on one ROW, one field too many, a ROW longer than the limit) and, in the
// same run, reads a well-formed packet of the same size. Prints each refusal's
// time as a ratio of that read (target <= 1.00: a packet is refused before
// the XML reader walks what it holds; the reader alone took 16 s over the
// attributes).
#include "platform/data/DataPacket.h"

#include "MelhorTempo.h"

#include <QCoreApplication>

#include <cstdio>

using namespace data;

namespace {

const QByteArray Head = "<?xml version=\"1.0\"?><DATAPACKET Version=\"2.0\"><METADATA><FIELDS>";
const QByteArray Codigo = "<FIELD attrname=\"CODIGO\" fieldtype=\"string\" WIDTH=\"20\"/>";
const QByteArray Tail = "</FIELDS><PARAMS/></METADATA><ROWDATA>";
const QByteArray End = "</ROWDATA></DATAPACKET>";

QByteArray manyAttributes()
{
    QByteArray bytes = Head + Codigo + Tail + "<ROW";
    for (int i = 0; i < 100000; ++i)
        bytes += " a" + QByteArray::number(i) + "=\"\"";
    return bytes + "/>" + End;
}

QByteArray manyFields()
{
    QByteArray bytes = Head;
    for (int i = 0; i <= PacketLimits::fields; ++i)
        bytes += "<FIELD attrname=\"C" + QByteArray::number(i) + "\" fieldtype=\"string\" WIDTH=\"1\"/>";
    return bytes + Tail + End;
}

QByteArray longRow()
{
    return Head + Codigo + Tail + "<ROW CODIGO=\"" + QByteArray(PacketLimits::elementChars, 'x') + "\"/>" + End;
}

// A packet the reader accepts, of rows of one short value, at least `size` bytes long.
QByteArray wellFormed(qsizetype size)
{
    QByteArray bytes = Head + Codigo + Tail;
    for (int i = 0; bytes.size() + End.size() < size; ++i)
        bytes += "<ROW CODIGO=\"" + QByteArray::number(i) + "\"/>";
    return bytes + End;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const struct {
        const char *name;
        QByteArray bytes;
    } cases[] = {
        {"100,000 attributes", manyAttributes()},
        {"one field too many", manyFields()},
        {"a row too long", longRow()},
    };
    int failures = 0;
    for (const auto &c : cases) {
        const QByteArray accepted = wellFormed(c.bytes.size());
        std::size_t rows = 0;
        const double read = best([&] { rows = parsePacket(accepted, QStringLiteral("BOM.XML")).rows.size(); });
        bool refused = true;
        const double refuse = best([&] {
            try {
                parsePacket(c.bytes, QStringLiteral("GRANDE.XML"));
                refused = false;
            } catch (const PacketError &) {
            }
        });
        if (!refused) {
            std::fprintf(stderr, "%s: read without error\n", c.name);
            ++failures;
            continue;
        }
        std::printf("%-20s %8lld bytes  refused in %.4f s  well-formed read (%zu rows) %.4f s  ratio %.2f "
                    "(target <= 1.00)\n",
                    c.name, static_cast<long long>(c.bytes.size()), refuse, rows, read, refuse / read);
    }
    return failures == 0 ? 0 : 1;
}
