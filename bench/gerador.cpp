// Writes a large municipality's fiscal year into a new host database, and the
// court's element and sub-element tables for it, for trying the export on
// real sizes.
//
//   gerador FILE.FDB [scale] [year] [court tables folder] [--relacionado] [--demo]
//
// Defaults: 1, 2014, none. With --relacionado every budget unit has its court
// code, so that the export through its window runs (a demo installation);
// with --demo every window of the program has rows to show.
#include "gerador_demo.h"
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
    QStringList args = QCoreApplication::arguments().mid(1);
    gerador::Opcoes opcoes;
    opcoes.unidadesRelacionadas = args.removeAll(QStringLiteral("--relacionado")) > 0;
    const bool demo = args.removeAll(QStringLiteral("--demo")) > 0;
    if (args.isEmpty()) {
        std::fprintf(stderr, "usage: gerador FILE.FDB [scale] [year] [court tables folder] [--relacionado] [--demo]\n");
        return 2;
    }
    const QString arquivo = QDir(args[0]).absolutePath();
    if (args.size() > 1)
        opcoes.escala = args[1].toDouble();
    if (args.size() > 2)
        opcoes.ano = args[2].toInt();
    try {
        if (QFileInfo::exists(arquivo)) {
            std::fprintf(stderr, "%s exists; it is not overwritten\n", qPrintable(args[0]));
            return 1;
        }
        TestDatabase::copyTemplate(QStringLiteral("host"), arquivo);
        fb::Attachment att(TestDatabase::client(), TestDatabase::options(arquivo));
        QElapsedTimer t;
        t.start();
        const gerador::Ano ano = gerador::GeraAno(att, opcoes);
        const QStringList falhas = demo ? gerador::CompletaDemo(att, ano) : QStringList();
        std::printf("%d commitments, %d annulments, %d fichas, %d creditors of %d in %.1f s\n", ano.empenhos,
                    ano.estornos, ano.fichas, ano.credores, ano.ano, double(t.elapsed()) / 1000);
        for (const QString &falha : falhas)
            std::printf("fault left on purpose: %s\n", qPrintable(falha));
        if (args.size() > 3) {
            const QString pasta = QDir(args[3]).absolutePath() + u'/';
            QDir().mkpath(pasta);
            gerador::GravaTabelasTce(pasta);
            if (demo)
                gerador::GravaReceitasOrcamentariasTce(pasta);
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
