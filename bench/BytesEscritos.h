#pragma once

#include <QFile>
#include <QString>

namespace bancada {

// The bytes this process has had written to the disk so far (the embedded
// engine's page writes among them), or 0 where the kernel does not say.
inline long long BytesEscritos()
{
    QFile io(QStringLiteral("/proc/self/io"));
    if (!io.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &linha : io.readAll().split('\n'))
        if (linha.startsWith("write_bytes:"))
            return linha.mid(12).trimmed().toLongLong();
    return 0;
}

} // namespace bancada
