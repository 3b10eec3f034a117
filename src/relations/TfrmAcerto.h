#pragma once

// Sets the export month (DT_INSERIR, the first day of the month) of one
// action, budget unit or programme at a time; each code can be looked up
// in a search dialog.

#include "relations/JanelaRelacao.h"

#include <QDate>

#include <memory>
#include <optional>

class QComboBox;
class QLineEdit;
namespace Ui { class TfrmAcerto; }

namespace relations {

class TfrmAcerto : public JanelaRelacao
{
    Q_OBJECT

public:
    explicit TfrmAcerto(QWidget *parent = nullptr);
    ~TfrmAcerto() override;

    // The month of a month box, "M.YYYY" or "MM.YYYY" (month 1 to 12), as its
    // first day; none for any other text.
    [[nodiscard]] static std::optional<QDate> PrimeiroDia(const QString &mes);

    // One block of the window: what it updates and what it says.
    struct Bloco
    {
        QLineEdit *codigo;
        QComboBox *mes;
        QString tabela;          // TABPROJATIV, TABUNIDADE, TABPROGRAMA
        QString coluna;          // its code column
        // The look-up of the code, "?" bound. Codes are bound as long texts:
        // one longer than the column is a code that does not exist.
        QString existe;
        QString semCodigo;       // message for an empty code box
        QString naoEncontrado;   // message for a code with no row
        QString filtro;          // the search's SELECT
        QString campo;           // the search's condition on the code column, "LIKE ?"
    };

protected:
    void FormShow() override;

private slots:
    void on_BitBtn1_clicked();
    void on_BitBtn2_clicked();
    void on_BitBtn4_clicked();
    void on_btnconsulta_clicked();
    void on_SpeedButton1_clicked();
    void on_SpeedButton2_clicked();
    void on_btnVoltar_clicked();
    void on_spHelp_clicked();

private:
    void Executa(const Bloco &bloco);
    void Consulta(const Bloco &bloco);

    std::unique_ptr<Ui::TfrmAcerto> ui;
    Bloco m_acao, m_unidade, m_programa;
};

} // namespace relations
