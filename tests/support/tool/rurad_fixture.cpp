// rurad_fixture <fixture> <file>: writes the database built from the SQL
// scripts of tests/fixtures/<fixture>/ (host, pcasp) to the file, the same
// database the tests start from. The demo installation is made with it.

#include "TestDatabase.h"

#include <QDir>
#include <QFileInfo>

#include <cstdio>
#include <exception>

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: rurad_fixture <fixture> <file>\n");
        return 2;
    }
    try {
        const QString destino = QFileInfo(QString::fromLocal8Bit(argv[2])).absoluteFilePath();
        QDir().mkpath(QFileInfo(destino).path());
        TestDatabase::copyTemplate(QString::fromLocal8Bit(argv[1]), destino);
        return 0;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "rurad_fixture: %s\n", e.what());
        return 1;
    }
}
