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

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <gtest/gtest.h>

class InstalacaoTeste
{
public:
    // The configuration of a good installation for 2016.
    static constexpr const char *kIniPadrao = "Caminho_Base_Dados=%T/VRAX_8/CIDADE/\nAno=2016\n";

    InstalacaoTeste()
    {
        QDir().mkpath(T("%T/programa"));
        DefinePastaPrograma(T("%T/programa/"));
    }
    ~InstalacaoTeste() { DefinePastaPrograma(QString()); }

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

    static std::unique_ptr<fb::Attachment> Abre(const QString &caminho)
    {
        return std::make_unique<fb::Attachment>(TestDatabase::client(), TestDatabase::options(caminho));
    }

private:
    static QString Cria(const QString &fixture, const QString &caminho)
    {
        QDir().mkpath(QFileInfo(caminho).path());
        TestDatabase::copyTemplate(fixture, caminho);
        return caminho;
    }

    QTemporaryDir m_dir;
};
