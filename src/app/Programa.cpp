#include "Programa.h"

#include "annexes/Anexos.h"
#include "foundation/Tdm.h"
#include "foundation/Inicio.h"
#include "pcasp/TPCASP.h"
#include "pcasp/TPCASPDataVRAX.h"
#include "platform/fb/Attachment.h"
#include "relations/Relacoes.h"
#include "sagres/TfrmGeraArquivoTXT.h"

#include <QApplication>

namespace {

// The engine reads the PCASP database through the data module's connection,
// which is connected for each query (running its before-connect step) and
// disconnected after it.
class ConexaoPCASPDoDm : public pcasp::IConexaoPCASP
{
public:
    explicit ConexaoPCASPDoDm(foundation::TSQLConnection &conexao) : m_conexao(conexao) {}

    void conecta() override { m_conexao.open(); }
    fb::Result consulta(const QString &sql, const fb::Params &params) override
    {
        return m_conexao.attachment().query(sql, params);
    }
    void desconecta() override { m_conexao.close(); }

private:
    foundation::TSQLConnection &m_conexao;
};

// The engine together with the connection it reads through.
struct MotorPCASP
{
    MotorPCASP(const QString &est, const QString &mexer)
        : conexao(foundation::dm->ConexaoPCASP), motor(est, std::make_unique<pcasp::TPCASPDataVRAX>(conexao), mexer)
    {
    }
    ConexaoPCASPDoDm conexao;
    pcasp::TPCASP motor;
};

} // namespace

std::shared_ptr<pcasp::IPCASP> CriaPCASP(const QString &est, const QString &mexer)
{
    const auto m = std::make_shared<MotorPCASP>(est, mexer);
    return std::shared_ptr<pcasp::IPCASP>(m, &m->motor);
}

void PreparaPrograma()
{
    QApplication::setApplicationName(QStringLiteral("RUR-AD"));
    foundation::InstalaTraducoesQt();
    foundation::Tdm::DefineFabricaPCASP(CriaPCASP);
    // The subsystems register the windows of the menu and the side bar here
    // (RegistraJanela, RegistraJanelaTrabalho), before the main window is made.
    annexes::Registra();
    sagres::Registra();
    relations::Registra();
}
