#pragma once

// One grid of a relation window: the host rows it edits (a client data set
// over the host connection that refuses new rows, shows a failed post
// through TrataErro and keeps failed rows pending), the grid that shows them
// in a palette, the window's copy of a court table, the marking of rows whose
// court code is empty or unknown, the title label with the court's
// description of the current row's code, and the F2 pick of a code from a
// pick list. The window says what differs in a ConfigLista.

#include "foundation/ClientDataSet.h"
#include "foundation/CopiaTabelaTce.h"
#include "foundation/PaletaGrade.h"

#include "platform/data/DataSetModel.h"

#include <QObject>
#include <QPointer>
#include <QTableView>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QLabel;

namespace relations {

class ListaRelacao;
class TFListaBase;

// When a row's court code counts as known.
enum class RegraMarcacao {
    Exata,               // a CODIGO of the table equals its digits
    Prefixo,             // some CODIGO begins with its digits
    PrefixoEscriturada,  // some CODIGO with ESCRITURADA "S" begins with its digits
};

// Which cell shows the marking.
enum class CelulaMarcada { CampoCodigo, PrimeiraColuna };

struct ConfigLista
{
    QString nome;                            // the data set's name ("QRRECDIS")
    std::vector<data::FieldDef> campos;
    data::UpdateSettings gravacao;
    std::vector<data::GridColumn> colunas;
    foundation::PaletaGrade paleta = foundation::PaletaGrade::Padrao;

    // The court table the window keeps a copy of; none: no marking, label or reload.
    std::optional<foundation::TabelaTce> tabela;
    QString indice;                          // the copy's index; empty: the table's key
    QString campoCodigo;                     // the court-code field
    RegraMarcacao regra = RegraMarcacao::Exata;
    CelulaMarcada celula = CelulaMarcada::CampoCodigo;
    bool ausenteMarca = true;                // a missing file marks every code

    // The title label, and whether it shows the code before the description.
    QLabel *titulo = nullptr;
    bool tituloComCodigo = true;

    // F2: the pick list, made for each request (its mode and code box set by
    // the window); none: F2 does nothing.
    std::function<std::unique_ptr<TFListaBase>(ListaRelacao &)> criaLista;
    QString tituloLista;                     // the pick list's pNome
    QString campoStatusChave;                // lblStatus = key + " - " + name
    QString campoStatusNome;
    // The value stored from the picked row; default its CODIGO as text.
    std::function<fb::Value(TFListaBase &)> valorEscolhido;
};

class ListaRelacao : public QObject
{
    Q_OBJECT

public:
    ListaRelacao(foundation::TSQLConnection &conexao, ConfigLista config, QTableView *grade, QObject *parent = nullptr);
    ~ListaRelacao() override;

    foundation::TClientDataSet &dados() { return m_dados; }
    data::DataSetModel &modelo() { return *m_modelo; }
    foundation::CopiaTabelaTce *copia() { return m_copia.get(); }
    QTableView *grade() const { return m_grade; }
    const ConfigLista &config() const { return m_config; }

    // The text of a field of the current row; empty for null or an empty list.
    QString Texto(const QString &campo) const;

    // Gives the list another command and opens it at its first row.
    void Reabre(const QString &sql, const fb::Params &parametros = {});
    // Reads the court table's file again when it exists (the title label
    // and the marking follow); a missing file leaves the copy as it is and
    // counts for the marking as the configuration says.
    void RecarregaTabela();

    // Whether the court code of a visible row is shown as unusable.
    [[nodiscard]] bool Marcada(int linha) const;
    data::CellStyle Estilo(int linha, int coluna, bool selecionada) const;
    // Shows the court's description of the current row's code.
    void AtualizaTitulo();

    // F2: picks a code for the current row, pending until the window saves.
    void EscolheCodigo();

    // Edits every row from the first, setting the field, and posts it; the
    // grid and the title label do not follow the walk.
    // Stops at the first row that cannot be posted (already shown) and
    // returns false; an empty list changes nothing.
    [[nodiscard]] bool DefineEmTodas(const QString &campo, const fb::Value &valor);
    // Edits the current row and sets the field; false when the post failed
    // (already shown).
    [[nodiscard]] bool DefineNaLinha(const QString &campo, const fb::Value &valor);

    // Posts a row being edited; false when it was refused (already shown).
    [[nodiscard]] static bool Posta(data::DataSet &dados);

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    QString Digitos(int linha) const;
    bool ArquivoExiste();
    int ColunaMarcada() const;

    ConfigLista m_config;
    foundation::TClientDataSet m_dados;
    std::unique_ptr<foundation::CopiaTabelaTce> m_copia;
    data::DataSetModel *m_modelo = nullptr;
    QPointer<QTableView> m_grade;
    bool m_arquivoExiste = false;
};

} // namespace relations
