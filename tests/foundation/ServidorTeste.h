#pragma once

// A workstation in server mode: the installation's year database served by a
// Firebird server of the test's own, the configuration file naming it, the
// program's user with a password there, and the test's own attachments going
// through it too (the server then alone opens the file).

#include "FirebirdServer.h"
#include "InstalacaoTeste.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

// Where the program reaches its database.
enum class ModoBanco { Embutido, Servidor };

inline void PrintTo(ModoBanco modo, std::ostream *os)
{
    *os << (modo == ModoBanco::Embutido ? "embedded" : "server");
}

// The name of a test's instance for the mode.
inline std::string NomeDoModo(const ::testing::TestParamInfo<ModoBanco> &info)
{
    return info.param == ModoBanco::Embutido ? "Embutido" : "Servidor";
}

class ServidorDaInstalacao
{
public:
    static constexpr const char *kSenha = "teste123";

    // Before the data module is made, so that it connects through the server.
    ServidorDaInstalacao(InstalacaoTeste &inst, const QString &banco) : m_inst(inst)
    {
        m_inst.FechaConexoes();
        if (!servidor.running())
            return;
        servidor.createUser(banco, QStringLiteral("MLBFVVD1"), QLatin1String(kSenha));
        qputenv("RURAD_HOST_PASSWORD", kSenha);
        const QString local = QStringLiteral("127.0.0.1/%1").arg(servidor.port());
        // The server runs on this machine: its folders are this workstation's.
        m_inst.EscreveIni(QStringLiteral("Servidor=%1\nSO_Servidor=LINUX\nDiretorio_Servidor=%T/VRAX_8/CIDADE/\n")
                              .arg(local)
                          + QLatin1String(InstalacaoTeste::kIniPadrao));
        m_inst.AtravesDoServidor(local, QLatin1String(kSenha));
    }
    ~ServidorDaInstalacao()
    {
        m_inst.AtravesDoServidor(QString());
        qunsetenv("RURAD_HOST_PASSWORD");
    }
    ServidorDaInstalacao(const ServidorDaInstalacao &) = delete;
    ServidorDaInstalacao &operator=(const ServidorDaInstalacao &) = delete;

    // The server's service restarted: every attachment through it is gone,
    // the test's own too (opened again at their next statement).
    bool Reinicia()
    {
        m_inst.FechaConexoes();
        return servidor.restart();
    }

    FirebirdServer servidor;

private:
    InstalacaoTeste &m_inst;
};

// How a workstation loses its connection while it sits idle: its attachment
// ended by an administrator (`encerra`), and in server mode also the server
// restarted.
struct PerdaDeConexao
{
    const char *caso;
    std::function<void()> perde;
};

inline std::vector<PerdaDeConexao> PerdasDeConexao(ServidorDaInstalacao *servidor, std::function<void()> encerra)
{
    std::vector<PerdaDeConexao> perdas = {{"the attachment ended", std::move(encerra)}};
    if (servidor)
        perdas.push_back({"the server restarted", [servidor] { ASSERT_TRUE(servidor->Reinicia()); }});
    return perdas;
}
