#pragma once

// The data module: the program's single gateway to its two Firebird
// databases, the host system's database of one fiscal year (Conexao) and the
// PCASP rules database (ConexaoPCASP), with the queries and data sets that
// several windows share, the fiscal year and the PCASP engine.

#include "foundation/ClientDataSet.h"
#include "foundation/SQLConnection.h"

#include <QString>

#include <functional>
#include <memory>

namespace pcasp { class IPCASP; }

namespace foundation {

// Builds the PCASP engine for a state and fiscal year. The engine lives above
// this module, so the program registers how to build it before creating dm.
using FabricaPCASP = std::function<std::shared_ptr<pcasp::IPCASP>(const QString &est, const QString &mexer)>;

class Tdm
{
public:
    // Connects the host database (its before-connect step may end the
    // program), opens qrCliente and builds the PCASP engine. Any other failure
    // to start is explained by TrataErro and ends the program: the
    // constructor then returns with ui::programEnd() set.
    Tdm();
    // Disconnects the host database.
    ~Tdm();
    Tdm(const Tdm &) = delete;
    Tdm &operator=(const Tdm &) = delete;

    // The engine factory used by every Tdm created afterwards; none: no engine.
    static void DefineFabricaPCASP(FabricaPCASP fabrica);

    TSQLConnection Conexao;
    TClientDataSet qrCliente{Conexao};     // the client row: mexer, est, clnt1, ...
    TClientDataSet qrAtualiza{Conexao};    // free statements
    TClientDataSet qrAux{Conexao};
    TClientDataSet qrVerifica2{Conexao};
    TClientDataSet CdsEntidade{Conexao};   // the entities
    TClientDataSet cdsCli{Conexao};
    TClientDataSet cdsORDENADOR{Conexao};  // the spending-authoriser register (CPF, UNIDADE)
    TClientDataSet cdsAux{Conexao};        // free command text, written back by key
    TClientDataSet cdsTipo{Conexao};       // a payroll group (codigo)
    TClientDataSet cdsGESTORA{Conexao};    // the entities' managing-unit codes
    TSQLConnection ConexaoPCASP;           // connected only while an engine query runs

    QString MEXER;                         // the fiscal year, set by the main window
    std::shared_ptr<pcasp::IPCASP> PCASP_OBJ;

    // True when a short-lived connection to the file at the code's database
    // location ("D" tests the year's database, "TD" the PCASP one) opens.
    // When it does not, `motivo` (when given) gets the reason: the client
    // library's or the database's own text.
    [[nodiscard]] static bool TestaBanco(const QString &arquivo, const QString &codigo, QString *motivo = nullptr);
    // The program's version, major.minor.release.build.
    static QString GetBuildInfo();
    // The last day of the month. Throws std::invalid_argument for a month
    // outside 1 to 12 or an invalid year.
    static int Retorna_ultimo_dia_mes(int mes, int ano);
    // The value as fixed-point text with the decimals, rounded half away from
    // zero, with the workstation's decimal separator and no thousands separator.
    static QString Arredonda2(int decimais, double valor);

    void ConexaoBeforeConnect(TSQLConnection &conexao);
    void ConexaoPCASPBeforeConnect(TSQLConnection &conexao);

private:
    void Carrega();
    void DefineComponentes();
    void DataModuleCreate();
    void DataModuleDestroy();
};

// The data module of the running program; null before it is created.
extern Tdm *dm;

} // namespace foundation
