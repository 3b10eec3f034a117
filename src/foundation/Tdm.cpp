#include "foundation/Tdm.h"

#include "foundation/Configuracao.h"
#include "foundation/ParametrosConexao.h"
#include "foundation/TrataErros.h"
#include "platform/UserError.h"
#include "platform/fb/Attachment.h"
#include "platform/fb/Decimal.h"
#include "platform/ui/Seams.h"

#include <QDate>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace foundation {

Tdm *dm = nullptr;

namespace {

FabricaPCASP &fabricaPCASP()
{
    static FabricaPCASP fabrica;
    return fabrica;
}

const QString kCaptionBase = QStringLiteral("Erro na Base de Dados");
const QString kArquivoPCASP = QStringLiteral("TCE_PCASP.FDB");

// The text of a box that ends the program, followed by the reason in the
// words of the library or the database, for whoever supports the user.
QString ComMotivo(const QString &texto, const QString &motivo)
{
    return motivo.isEmpty() ? texto : texto + QStringLiteral("\r\r") + motivo;
}

// Ends the program over a database it cannot reach. The connection that was
// being made fails with the same text, which no box shows again: the program
// is ending, and whoever asked for the connection just returns.
[[noreturn]] void Finaliza(const QString &texto)
{
    ui::messageBox(kCaptionBase, texto, ui::Icon::Error);
    ui::endProgram(1);
    throw platform::UserError(texto);
}

// The persistent fields of cdsCli, in the order the host's client table
// declares them. Kinds: s text, x fixed-width text, S small integer,
// I integer, F float, T timestamp, D date.
struct CampoCli
{
    const char *nome;
    char tipo;
    int tamanho;
};

const CampoCli kCamposCli[] = {
    {"CGC", 's', 18}, {"CLNT1", 's', 35}, {"CLNT2", 's', 70}, {"CLNT3", 's', 30}, {"CID", 's', 30},
    {"ENDERE", 's', 30}, {"MEXER", 's', 4}, {"CADAUT", 's', 1}, {"EMPREQ", 's', 1}, {"PRE", 's', 30},
    {"PREN", 's', 30}, {"DFI", 's', 30}, {"DFIN", 's', 30}, {"TES", 's', 30}, {"TESN", 's', 30}, {"CON", 's', 30},
    {"CONN", 's', 30}, {"ODE", 's', 30}, {"ODEN", 's', 30}, {"ALM", 's', 30}, {"ALMN", 's', 30}, {"SEC", 's', 30},
    {"SECN", 's', 30}, {"PES", 's', 30}, {"PESN", 's', 30}, {"LAN", 's', 30}, {"LANN", 's', 30}, {"TIMB", 's', 1},
    {"VIEM", 'S', 0}, {"TIPIMP", 's', 2}, {"TAFO", 'S', 0}, {"MFIO", 'S', 0}, {"MVM", 'F', 0}, {"SEN", 's', 3},
    {"DTMOE", 'T', 0}, {"CORZER", 's', 1}, {"NOVVEL", 'S', 0}, {"AUTORIZN", 's', 30}, {"AUTORIZC", 's', 30},
    {"CONTABN", 's', 30}, {"CONTABC", 's', 30}, {"DEPEDU", 'F', 0}, {"VALIDO", 's', 10}, {"PRINTEMP", 's', 1},
    {"RECMAT", 's', 1}, {"FORNEC", 's', 1}, {"PROC", 's', 1}, {"ALTANTER", 's', 1}, {"EST", 's', 2},
    {"ESTADO", 's', 15}, {"CHAVE", 's', 30}, {"ALMOXARIFE", 's', 1}, {"ORCAMENTO", 's', 10}, {"EMPPADRAO", 's', 30},
    {"SUBPADRAO", 's', 30}, {"SEN0", 'x', 1}, {"ALMOLIC", 'x', 1}, {"ALMOEMP", 'x', 1}, {"SEN2", 'x', 1},
    {"RESTO", 'x', 1}, {"RODAPE", 's', 160}, {"ULTEMPGERLICIT", 'I', 0}, {"CPFPRE", 's', 25}, {"CPFCON", 's', 25},
    {"BLOQUEIO", 'D', 0}, {"RESERVA", 's', 1}, {"CONTROLE_RESERVA", 's', 1}, {"DOTACAO_RESERVA", 's', 1},
    {"ALMOLICBLOQ", 'x', 1}, {"ALMOFICEMP", 's', 1}, {"ALMODESDOBRO", 's', 1}, {"EMPRESA", 'I', 0},
    {"BAIXA", 's', 1}, {"ESTOQUE_SETOR", 's', 1}, {"ANULAREPNUM", 's', 1},
};

data::FieldDef DefinicaoCli(const CampoCli &c)
{
    const QString nome = QLatin1String(c.nome);
    switch (c.tipo) {
    case 'x': return data::FieldDef::fixedText(nome, c.tamanho);
    case 'S': return data::FieldDef(nome, data::FieldType::SmallInt);
    case 'I': return data::FieldDef::integer(nome);
    case 'F': return data::FieldDef(nome, data::FieldType::Float);
    case 'T': return data::FieldDef(nome, data::FieldType::Timestamp);
    case 'D': return data::FieldDef::date(nome);
    }
    return data::FieldDef::text(nome, c.tamanho);
}

std::vector<data::FieldDef> CamposCli()
{
    std::vector<data::FieldDef> campos;
    for (const CampoCli &c : kCamposCli)
        campos.push_back(DefinicaoCli(c));
    campos.front().required = true;   // CGC, the table's key
    return campos;
}

data::UpdateSettings Gravacao(const QString &tabela, data::UpdateMode modo, bool aspas)
{
    data::UpdateSettings s;
    s.tableName = tabela;
    s.mode = modo;
    s.quoteIdentifiers = aspas;
    return s;
}

// The registers' rule: a rejected post is explained to the user (and still
// fails); a failed delete is undone and a failed insert or change stays
// pending, without a message.
void TrataErrosDoCadastro(TClientDataSet &cds)
{
    cds.setPostErrorHandler([](const QString &mensagem) { TrataErro(mensagem); });
    cds.setReconcilePolicy(data::reconcileDeleteCancelled);
}

// A field of the client row; empty when the table has no row.
QString CampoCliente(data::DataSet &cliente, const QString &nome)
{
    return cliente.isEmpty() ? QString() : cliente.fieldByName(nome).asString();
}

} // namespace

Tdm::Tdm()
{
    dm = this;
    try {
        Carrega();
    } catch (...) {
        dm = nullptr;
        throw;
    }
}

void Tdm::Carrega()
{
    DefineComponentes();
    // The host database is connected while the module loads, then the create step runs.
    try {
        Conexao.open();
        DataModuleCreate();
    } catch (const std::exception &e) {
        // Without its client row or engine the program has nothing to offer.
        TrataErro(QString::fromUtf8(e.what()));
        ui::endProgram(1);
    }
}

Tdm::~Tdm()
{
    DataModuleDestroy();
    if (dm == this)
        dm = nullptr;
}

void Tdm::DefineFabricaPCASP(FabricaPCASP fabrica)
{
    fabricaPCASP() = std::move(fabrica);
}

void Tdm::DefineComponentes()
{
    Conexao.setBeforeConnect([this](TSQLConnection &c) { ConexaoBeforeConnect(c); });
    ConexaoPCASP.setBeforeConnect([this](TSQLConnection &c) { ConexaoPCASPBeforeConnect(c); });

    qrCliente.setCommandText(QStringLiteral("SELECT * FROM CADCLI"));
    qrCliente.setUpdateSettings(Gravacao(QStringLiteral("CADCLI"), data::UpdateMode::WhereAll, false));

    CdsEntidade.setCommandText(QStringLiteral("select * from tabempresa order by empresa ascending"));
    CdsEntidade.setUpdateSettings(Gravacao(QStringLiteral("TABEMPRESA"), data::UpdateMode::WhereAll, false));

    cdsCli.setCommandText(QStringLiteral("select * from CADCLI"));
    cdsCli.setFieldDefs(CamposCli());
    cdsCli.setUpdateSettings(Gravacao(QStringLiteral("CADCLI"), data::UpdateMode::WhereAll, false));

    cdsORDENADOR.setCommandText(QStringLiteral("SELECT O.CODIGO, O.NOME, O.UNIDADE,\n"
                                               "E.NOME AS DESCRICAO, O.DTPRESTACAO\n"
                                               "FROM RURAD_ORDENADOR O\n"
                                               "LEFT JOIN TABEMPRESA E ON E.EMPRESA = O.UNIDADE\n"
                                               "WHERE O.CODIGO =:CPF\n"
                                               "AND O.UNIDADE =:UNIDADE"));
    cdsORDENADOR.setParam(QStringLiteral("CPF"), fb::Value());
    cdsORDENADOR.setParam(QStringLiteral("UNIDADE"), fb::Value());
    cdsORDENADOR.setFieldDefs({data::FieldDef::text(QStringLiteral("CODIGO"), 11).asRequired().asKey(),
                               data::FieldDef::text(QStringLiteral("NOME"), 80),
                               data::FieldDef::text(QStringLiteral("UNIDADE"), 10).asRequired().asKey(),
                               data::FieldDef::text(QStringLiteral("DESCRICAO"), 60).asReadOnly(),
                               data::FieldDef::date(QStringLiteral("DTPRESTACAO"))});
    cdsORDENADOR.setUpdateSettings(Gravacao(QStringLiteral("RURAD_ORDENADOR"), data::UpdateMode::WhereKeyOnly, true));
    TrataErrosDoCadastro(cdsORDENADOR);

    cdsAux.setUpdateSettings(Gravacao(QString(), data::UpdateMode::WhereKeyOnly, false));

    cdsTipo.setCommandText(QStringLiteral("select * from RURAD_TIPOFOLHA where CODIGO =:codigo;"));
    cdsTipo.setParam(QStringLiteral("codigo"), fb::Value());
    cdsTipo.setFieldDefs({data::FieldDef::text(QStringLiteral("CODIGO"), 10).asRequired().asKey(),
                          data::FieldDef::text(QStringLiteral("DESCRICAO"), 60),
                          data::FieldDef::date(QStringLiteral("DATACAD"))});
    cdsTipo.setUpdateSettings(Gravacao(QStringLiteral("RURAD_TIPOFOLHA"), data::UpdateMode::WhereKeyOnly, true));
    TrataErrosDoCadastro(cdsTipo);

    cdsGESTORA.setCommandText(QStringLiteral("SELECT D.EMPRESA, D.CODAUDESP FROM TABEMPRESA D"));
    cdsGESTORA.setFieldDefs({data::FieldDef::integer(QStringLiteral("EMPRESA")).asRequired(),
                             data::FieldDef::integer(QStringLiteral("CODAUDESP"))});
    cdsGESTORA.setUpdateSettings(Gravacao(QStringLiteral("TABEMPRESA"), data::UpdateMode::WhereAll, true));
}

void Tdm::DataModuleCreate()
{
    qrCliente.open();
    if (fabricaPCASP())
        PCASP_OBJ = fabricaPCASP()(CampoCliente(qrCliente, QStringLiteral("est")),
                                   CampoCliente(qrCliente, QStringLiteral("mexer")));
}

void Tdm::DataModuleDestroy()
{
    Conexao.close();
}

void Tdm::ConexaoBeforeConnect(TSQLConnection &conexao)
{
    const QString ano = LeConfiguracao(QStringLiteral("ano"));
    const QString dll = LeDLL(QStringLiteral("gds32.DLL"));
    const QString arquivo = QStringLiteral("VRAX") + ano + QStringLiteral(".FDB");
    // Without its database, or a client library to reach it, the program has nothing to work on.
    // A connection the server dropped is another matter: what the user typed
    // is still pending, and the server may be back in a moment. The box says
    // why, in the library's or the database's own words: a library that
    // does not load is not a missing database.
    QString motivo;
    const bool biblioteca = CarregaBiblioteca(dll, &motivo) != nullptr;
    if (!biblioteca || !TestaBanco(arquivo, QStringLiteral("D"), &motivo)) {
        if (conexao.perdida())
            throw std::runtime_error("database unreachable");
        Finaliza(biblioteca ? ComMotivo(QStringLiteral("Base de Dados do sistema não encontrada !!! O Sistema será "
                                                       "finalizado."),
                                        motivo)
                            : motivo + QStringLiteral("\r\rO Sistema será finalizado."));
    }
    conexao.setVendorLib(dll);
    conexao.setDatabase(RetornaCaminho(QStringLiteral("B")) + arquivo);
}

void Tdm::ConexaoPCASPBeforeConnect(TSQLConnection &conexao)
{
    const QString dll = LeDLL(QStringLiteral("FBCLIENT.DLL"));
    QString motivo;
    if (!CarregaBiblioteca(dll, &motivo))
        Finaliza(ComMotivo(QStringLiteral("Um arquivo DLL necessário para o correto funcionamento do sistema não foi "
                                "encontrado (dbxfb.dlll) !!! \r\rSOLUÇÃO:\rFaça atualização do sistema utilizando o "
                                "atualizador automático e marque a opção \"Biblioteca para Conexão Nova\" .\r\rO "
                                "Sistema será finalizado."),
                           motivo));
    if (!TestaBanco(kArquivoPCASP, QStringLiteral("TD"), &motivo))
        Finaliza(ComMotivo(QStringLiteral("Base de Dados do sistema não encontrada ") + kArquivoPCASP
                               + QStringLiteral("!!! O Sistema será finalizado."),
                           motivo));
    conexao.setVendorLib(dll);
    conexao.setDatabase(RetornaCaminho(QStringLiteral("TB")) + kArquivoPCASP);
}

bool Tdm::TestaBanco(const QString &arquivo, const QString &codigo, QString *motivo)
{
    try {
        const auto cliente = CarregaBiblioteca(LeDLL(QStringLiteral("fbclient.dll")), motivo);
        if (!cliente)
            return false;
        // The test opens the database itself: "D" becomes "B", "TD" becomes "TB".
        QString codigoBase = codigo;
        if (const qsizetype d = codigoBase.indexOf(u'D'); d >= 0)
            codigoBase[d] = u'B';
        fb::Attachment teste(cliente, ParametrosComuns(RetornaCaminho(codigoBase) + arquivo));
        teste.detach();
        return true;
    } catch (const std::exception &e) {
        if (motivo)
            *motivo = QString::fromUtf8(e.what());
        return false;
    }
}

QString Tdm::GetBuildInfo()
{
    QStringList partes = QStringLiteral(RURAD_VERSION).split(u'.');
    QStringList numeros;
    for (int i = 0; i < 4; ++i)
        numeros << QString::number(i < partes.size() ? partes[i].toUInt() : 0);
    return numeros.join(u'.');
}

int Tdm::Retorna_ultimo_dia_mes(int mes, int ano)
{
    if (mes < 1 || mes > 12 || ano < 1 || ano > 9999)
        throw std::invalid_argument(
            QStringLiteral("Data inválida: mês %1 do ano %2.").arg(mes).arg(ano).toStdString());
    return QDate(ano, mes, 1).daysInMonth();
}

QString Tdm::Arredonda2(int decimais, double valor)
{
    const QChar separador = ui::seams().decimalSeparator();
    decimais = std::clamp(decimais, 0, 18);
    const double magnitude = std::fabs(valor);
    // 18 significant digits: beyond 18 integer digits only the exponent form shows the value.
    if (!std::isfinite(valor) || magnitude >= 1e18)
        return QString::number(valor, 'E', 17).replace(u'.', separador);
    const double escala = std::pow(10.0, decimais);
    // Rounds to zero; too small for the exact decimal below to hold its digits.
    if (magnitude * escala < 0.1)
        return fb::Decimal(0, decimais).toString(separador);
    // Exact decimal rounding while the scaled value fits; past that a double
    // has no fractional digits left to round.
    if (magnitude * escala < 1e17)
        return fb::Decimal::fromDouble(valor, decimais).toString(separador);
    return QString::number(valor, 'f', decimais).replace(u'.', separador);
}

} // namespace foundation
