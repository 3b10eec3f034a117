#pragma once

// The printed validation log, "RELATORIO DE ERROS EXPORTAÇÃO SAGRES": the
// entries of the last run grouped by subject and key, in the order they were
// logged, each with its error and the correction to make, so the accountant
// can work through them on paper.

#include "platform/report/Document.h"

#include <QString>

class QWidget;
namespace foundation { class TClientDataSet; }

namespace data {
class DataSet;
}

namespace sagres {

// The client's data shown at the top of every page.
struct CabecalhoErros
{
    QString exercicio;   // "Exercício: " + the run's fiscal year
    QString entidade;    // CADCLI CLNT1
    QString endereco;    // CADCLI ENDERE
    QString cgc;         // CADCLI CGC
};

// Opens the client row, takes its texts and closes it again.
CabecalhoErros LeCabecalhoErros(foundation::TClientDataSet &qrCliente, const QString &AnoExercicio);

// The report over the log's rows (`cdsXML_Erros`); one blank page, header and
// footer only, when the log holds no row.
report::Document RelatorioErros(const data::DataSet &cdsXML_Erros, const CabecalhoErros &cabecalho);

// "Imprimir Erros": the report in the preview, from which it is printed or exported.
void VisualizaErros(const data::DataSet &cdsXML_Erros, foundation::TClientDataSet &qrCliente,
                    const QString &AnoExercicio, QWidget *owner = nullptr);

} // namespace sagres
