#pragma once

// A host installation in a temporary folder, laid out as its configuration
// file describes it (local mode, no server):
//   <T>/programa/VRAX.INI                      the program folder
//   <T>/VRAX_8/CIDADE/ARQ<ano>/VRAX<ano>.FDB   a year's database (host fixture)
//   <T>/VRAX_8/KELMOR/TCE_PCASP.FDB            the PCASP database (pcasp fixture)
// It makes the program folder the one in force and puts back the real one
// when it goes.

#include "TestDatabase.h"
#include "TextoLegivel.h"

#include "foundation/Configuracao.h"
#include "platform/fb/Transaction.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <memory>

class InstalacaoTeste
{
public:
    // The configuration of a good installation for 2016.
    static constexpr const char *kIniPadrao = "Caminho_Base_Dados=%T/VRAX_8/CIDADE/\nAno=2016\n";

    InstalacaoTeste()
    {
        QDir().mkpath(T("%T/programa"));
        foundation::DefinePastaPrograma(T("%T/programa/"));
    }
    ~InstalacaoTeste() { foundation::DefinePastaPrograma(QString()); }

    // "%T" stands for the temporary folder.
    QString T(QString texto) const { return texto.replace(QLatin1String("%T"), m_dir.path()); }

    // Writes the lines of [VRAX] as the host system does: Windows-1252, CR LF.
    void EscreveIni(const QString &linhas = QLatin1String(kIniPadrao)) const
    {
        QFile f(T("%T/programa/VRAX.INI"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QStringEncoder encoder("windows-1252");
        f.write(encoder.encode(QString(QStringLiteral("[VRAX]\n") + T(linhas)).replace(u'\n', QLatin1String("\r\n"))));
    }

    QString BancoAno(const QString &ano) const
    {
        return T(QStringLiteral("%T/VRAX_8/CIDADE/ARQ%1/VRAX%1.FDB").arg(ano));
    }
    QString BancoPCASP() const { return T(QStringLiteral("%T/VRAX_8/KELMOR/TCE_PCASP.FDB")); }

    // Copies the fixture's database to its place; gives its path.
    QString CriaBancoAno(const QString &ano) const { return Cria(QStringLiteral("host"), BancoAno(ano)); }
    QString CriaBancoPCASP() const { return Cria(QStringLiteral("pcasp"), BancoPCASP()); }

    // A new attachment: another workstation, or a connection the test
    // means to close itself.
    static std::unique_ptr<fb::Attachment> Abre(const QString &caminho)
    {
        return std::make_unique<fb::Attachment>(TestDatabase::client(), TestDatabase::options(caminho));
    }

    // The test's own attachment to a database of the installation, opened at
    // its first statement and held until the installation goes. The embedded
    // engine shuts a database down when its last attachment closes, so an
    // attachment per statement (or a program under test that reconnects)
    // would have it open the file and start its threads again each time.
    fb::Attachment &Conexao(const QString &caminho) const
    {
        std::unique_ptr<fb::Attachment> &conexao = m_conexoes[caminho];
        if (!conexao)
            conexao = AbreComoPrograma(caminho);
        return *conexao;
    }
    // Before a database file is replaced or removed.
    void FechaConexoes() const { m_conexoes.clear(); }

    // From now on the test's own attachments go through a server ("host/port"),
    // with this password, since the server then alone opens the files; an
    // empty server: through the embedded engine again. Closes those open.
    void AtravesDoServidor(const QString &servidor, const QString &senha = QString())
    {
        FechaConexoes();
        m_servidor = servidor;
        m_senha = senha;
    }
    // A new attachment, the way the program reaches the file.
    std::unique_ptr<fb::Attachment> AbreComoPrograma(const QString &caminho) const
    {
        if (m_servidor.isEmpty())
            return Abre(caminho);
        fb::AttachmentOptions o = TestDatabase::options(m_servidor + u':' + caminho);
        o.password = m_senha;
        return std::make_unique<fb::Attachment>(TestDatabase::client(), o);
    }

private:
    static QString Cria(const QString &fixture, const QString &caminho)
    {
        QDir().mkpath(QFileInfo(caminho).path());
        TestDatabase::copyTemplate(fixture, caminho);
        return caminho;
    }

    QTemporaryDir m_dir;
    QString m_servidor;
    QString m_senha;
    // Declared after the folder, so they close before its files go.
    mutable std::map<QString, std::unique_ptr<fb::Attachment>> m_conexoes;
};

// Another workstation on a database of the installation: its own attachment,
// holding an uncommitted change until it commits (or rolls back when it goes).
class OutraEstacao
{
public:
    OutraEstacao(const QString &banco, const QString &sql)
        : m_conexao(InstalacaoTeste::Abre(banco)), m_tx(std::make_unique<fb::Transaction>(*m_conexao))
    {
        m_conexao->execute(sql, {}, m_tx.get());
    }
    void Confirma() { m_tx->commit(); }

private:
    std::unique_ptr<fb::Attachment> m_conexao;
    std::unique_ptr<fb::Transaction> m_tx;
};
