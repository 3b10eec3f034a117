// Writes a large municipality's fiscal year into a new host database, and the
// court's element and sub-element tables for it, for trying the export on
// real sizes.
//
//   gerador FILE.FDB [scale] [year] [court tables folder]    (defaults: 1, 2014, none)
#include "gerador_municipio.h"

#include "platform/fb/Attachment.h"
#include "platform/fb/Error.h"

#include "TestDatabase.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>

#include <cstdio>
#include <cstdlib>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: gerador FILE.FDB [scale] [year] [court tables folder]\n");
        return 2;
    }
    const QString arquivo = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    gerador::Opcoes opcoes;
    if (argc > 2)
        opcoes.escala = std::atof(argv[2]);
    if (argc > 3)
        opcoes.ano = std::atoi(argv[3]);
    try {
        if (QFileInfo::exists(arquivo)) {
            std::fprintf(stderr, "%s exists; it is not overwritten\n", argv[1]);
            return 1;
        }
        TestDatabase::copyTemplate(QStringLiteral("host"), arquivo);
        fb::Attachment att(TestDatabase::client(), TestDatabase::options(arquivo));
        QElapsedTimer t;
        t.start();
        const gerador::Ano ano = gerador::GeraAno(att, opcoes);
        std::printf("%d commitments, %d annulments, %d fichas, %d creditors of %d in %.1f s\n", ano.empenhos,
                    ano.estornos, ano.fichas, ano.credores, ano.ano, double(t.elapsed()) / 1000);
        if (argc > 4) {
            const QString pasta = QDir(QString::fromLocal8Bit(argv[4])).absolutePath() + u'/';
            QDir().mkpath(pasta);
            gerador::GravaTabelasTce(pasta);
        }
    } catch (const fb::Error &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.text()));
        return 1;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
