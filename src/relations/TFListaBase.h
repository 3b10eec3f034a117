#pragma once

// What the three pick lists share: a caller creates one for a single request,
// sets its title (pNome), status line (lblStatus) and settings, may preset
// and lock the code box, shows it modally and, when it ends with mrOk, reads
// the chosen row of cdsDados. The user searches by code and description and
// moves through a read-only grid; nothing the user does adds or removes a row.

#include "foundation/TabelasTce.h"
#include "foundation/TrataErros.h"

#include "platform/data/DataSet.h"
#include "platform/data/DataSetModel.h"

#include <QDialog>

#include <memory>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QToolButton;
namespace Ui { class TFLista; }

namespace relations {

// The components of a pick list's form, named as in the form.
struct ComponentesLista
{
    QLabel *pNome = nullptr;
    QLineEdit *edCodigo = nullptr;
    QLineEdit *edPesquisa = nullptr;
    QPushButton *BitPesquisar = nullptr;
    QTableView *DBGrid1 = nullptr;
    QLabel *lblStatus = nullptr;
    QToolButton *spHelp = nullptr;
    QPushButton *btnOK = nullptr;
    QPushButton *btncancelar = nullptr;

};

class TFListaBase : public QDialog
{
    Q_OBJECT

public:
    ~TFListaBase() override;

    QLabel *pNome() const { return m_c.pNome; }
    QLabel *lblStatus() const { return m_c.lblStatus; }
    QLineEdit *edCodigo() const { return m_c.edCodigo; }
    QLineEdit *edPesquisa() const { return m_c.edPesquisa; }
    QTableView *DBGrid1() const { return m_c.DBGrid1; }
    data::DataSet &cdsDados() { return m_dados; }

    // The field of the current row; nullopt when the list is empty.
    [[nodiscard]] std::optional<QString> Escolhido(const QString &campo) const;

protected:
    // Every pick list has the one list form; a list differs in its name, its
    // width and whether the grid selects whole rows or single cells.
    TFListaBase(QWidget *parent, const QString &nome, int largura, bool selecionaLinhas);

    // Called once the list is made; no columns: every column of the table.
    void Monta(std::vector<data::GridColumn> colunas = {});

    virtual void FormShow() = 0;
    virtual void Pesquisa() = 0;
    // Asked before the window closes, whatever closes it.
    [[nodiscard]] virtual bool PodeFechar() { return true; }
    virtual data::CellStyle EstiloCelula(int linha, bool selecionada) const;

    // Tells the user once per window that the table could not be read or
    // written; a missing file is for the list to handle.
    void RelataCarga(const foundation::CargaTabela &carga);
    // The text of a field of a visible row; empty for null or no such field.
    QString Texto(int linha, const QString &campo) const;

    const ComponentesLista &c() const { return m_c; }
    data::DataSetModel &modelo() const { return *m_modelo; }
    // Down arrow in the code box goes to the grid too.
    void SetaDoCodigoVaiParaGrade() { m_setaNoCodigo = true; }

    void done(int resultado) override;
    void reject() override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *objeto, QEvent *event) override;

private slots:
    void on_BitPesquisar_clicked();
    void on_edCodigo_returnPressed();
    void on_edPesquisa_returnPressed();
    void on_btnOK_clicked();
    void on_btncancelar_clicked();
    void on_spHelp_clicked();
    void on_DBGrid1_doubleClicked(const QModelIndex &index);

private:

    std::unique_ptr<Ui::TFLista> m_ui;
    ComponentesLista m_c;
    data::DataSet m_dados;
    data::DataSetModel *m_modelo = nullptr;
    bool m_mostrada = false;
    bool m_setaNoCodigo = false;
    bool m_erroRelatado = false;
};

} // namespace relations
