/*
 * Keeps a generated year on disk under a key built from the generator library's digest, the host
 * template path and the options, and copies it out. CopiaAnoGerado gives
 * TestDatabase::cachedFolder a lambda that generates ano.fdb in the folder it is handed.
 */
#include "gerador_municipio.h"

#include "TestDatabase.h"

#include "platform/fb/Attachment.h"

#include <QCryptographicHash>

namespace gerador {

QByteArray ChaveAnoGerado(const Opcoes &opcoes)
{
    // Read once per program: the library's bytes do not change while it runs.
    static const QByteArray biblioteca = TestDatabase::fileDigest(QStringLiteral(RURAD_GERADOR_BIBLIOTECA));
    QCryptographicHash chave(QCryptographicHash::Sha1);
    chave.addData(biblioteca);
    chave.addData(TestDatabase::templatePath(QStringLiteral("host")).toUtf8());
    // Any change of scale, year or related units yields another key.
    chave.addData(QStringLiteral("%1 %2 %3").arg(opcoes.escala).arg(opcoes.ano).arg(opcoes.unidadesRelacionadas).toUtf8());
    return chave.result();
}

void CopiaAnoGerado(const Opcoes &opcoes, const QString &destino)
{
    const QString pasta =
        TestDatabase::cachedFolder(QStringLiteral("ano-gerado"), ChaveAnoGerado(opcoes), [&](const QString &alvo) {
            const QString banco = alvo + QStringLiteral("/ano.fdb");
            TestDatabase::copyTemplate(QStringLiteral("host"), banco);
            fb::Attachment att(TestDatabase::client(), TestDatabase::options(banco));
            GeraAno(att, opcoes);
            // Detaches before the lambda returns, so the file is closed when the folder is used.
            att.detach();
        });
    TestDatabase::copyFile(pasta + QStringLiteral("/ano.fdb"), destino);
}

} // namespace gerador
