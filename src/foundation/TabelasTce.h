#pragma once

// The audit court's code tables. Each one is an XML data packet in the
// auxiliary-tables folder (RetornaCaminho("TD")), where the host's
// auxiliary-tables package installs it; every column is text. The relation
// windows, their pick lists and the export all read them through here, so the
// file names, columns and keys live in one place.
//
// Four general tables (resource sources, extra-budget revenue and expense
// accounts, millennium goals) are carried by the module itself and written
// from their built-in rows when their file is missing.

#include <QString>
#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

namespace data { class DataSet; }

namespace foundation {

enum class TabelaTce {
    FonteRecurso,         // "01"
    ReceitaExtra,         // "09"
    DespesaExtra,         // "10"
    ObjetivoMilenio,      // "37"
    ReceitaOrcamentaria,
    SubElementoDespesa,
    ElementoDespesa,
};

struct DefinicaoTabela
{
    TabelaTce tabela;
    QString arquivo;   // spelled as new files are written
    QStringList colunas;
    QString chave;     // the fields a code is looked up by ("A;B")
    QString modo;      // the pick-list mode of a general table; empty for the others
    // The rows the module writes when the file is missing (CODIGO, DESCRICAO),
    // in file order; empty for the tables that only come with the package.
    std::vector<std::pair<QString, QString>> linhasEmbutidas;
};

const DefinicaoTabela &Definicao(TabelaTce tabela);
// The general table of a pick-list mode ("01", "09", "10", "37").
[[nodiscard]] std::optional<TabelaTce> TabelaDoModo(const QString &modo);

// The auxiliary-tables folder, ending with "/". Throws platform::UserError
// when the configuration cannot give it.
QString PastaTabelas();
// The table's file in that folder. The files come from Windows installs, so
// the name is matched without regard to case (the exact spelling wins when
// both exist); empty when there is none.
QString LocalizaTabela(TabelaTce tabela);

// Loads the file into the data set (its columns as the file declares them,
// rows in file order). Throws data::PacketError for a file that cannot be
// read or lacks a column of the table; the data set is then left empty with
// the table's columns.
void CarregaTabela(TabelaTce tabela, data::DataSet &dados, const QString &caminho);
// The table's columns as text, without rows.
void PreparaTabelaVazia(TabelaTce tabela, data::DataSet &dados);
// The built-in rows, CODIGO and DESCRICAO as fixed-width text of 256.
void ConstroiTabelaEmbutida(TabelaTce tabela, data::DataSet &dados);
// Writes the data set as the table's new file, creating the folder first.
// Throws data::PacketError or platform::UserError with the reason.
void GravaTabelaNova(TabelaTce tabela, data::DataSet &dados);

// What AbreTabela found.
struct CargaTabela
{
    enum Situacao {
        Carregada,   // read from its file
        Construida,  // built from the built-in rows and written
        Ausente,     // no file: the data set is empty
        Falhou,      // see erro: a file that cannot be read leaves the data set
                     // empty; a built table that cannot be written keeps its rows
    };
    Situacao situacao = Ausente;
    QString erro;
};

// Puts the table into the data set: from its file when there is one;
// otherwise, when `constroiAusente` and the table has built-in rows, from
// those rows, saved as the new file. A file that exists is never written
// over, even when it cannot be read. Reports problems, never throws them.
CargaTabela AbreTabela(TabelaTce tabela, data::DataSet &dados, bool constroiAusente);

} // namespace foundation
