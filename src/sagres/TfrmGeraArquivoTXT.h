#pragma once

// The export window: the accountant chooses the month, the responsible
// secretary, the entity, the managing unit and the folder, runs the export
// and follows it file by file in the status list, with the validation log
// in the lower pane. The choices are kept in the settings file between
// sessions; a written file opens in the text editor the user configured.

#include "sagres/ArquivoSagres.h"
#include "sagres/ContextoExecucao.h"
#include "sagres/GeracaoArquivos.h"
#include "sagres/LogErros.h"
#include "sagres/RegistroSagres.h"

#include <QWidget>

#include <memory>
#include <vector>

class QTreeWidgetItem;
namespace Ui { class FrmGeraArquivoTXT; }
namespace data { class DataSetModel; }

namespace sagres {

class StatusJanela;

class TfrmGeraArquivoTXT : public QWidget
{
    Q_OBJECT

public:
    // The files of a run are those of `registro`, in its order.
    explicit TfrmGeraArquivoTXT(std::vector<EntradaRegistro> registro = RegistroSagres(),
                                QWidget *parent = nullptr);
    ~TfrmGeraArquivoTXT() override;

    // The run context as the last run left it (the period: as the month box set it).
    const ContextoExecucao &Contexto() const { return m_ctx; }
    LogErros &Log() { return m_log; }
    [[nodiscard]] bool EmExecucao() const { return m_emExecucao; }
    // The share of the status list in the splitter, in percent; 100: no error pane.
    int PercentualPainel() const;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private slots:
    void on_cboMesSAGRES_currentIndexChanged(int indice);
    void on_btnEntidade_clicked();
    void on_btnAbrir_clicked();
    void on_btnGeraArq_clicked();
    void on_BitParar_clicked();
    void on_btnVisualizar_clicked();
    void on_lstStatus_itemDoubleClicked(QTreeWidgetItem *item, int coluna);
    void on_spHelp_clicked();

private:
    void MontaTela();
    void MontaGradeLog();
    void FormShow();
    void LeEscolhasSalvas();
    void DefinePercentualPainel(int percentual);
    void AbrePainelErros(int percentual);
    void EquilibraPaineis();
    void MostraEntradaAtual();
    void AjustaGradeLog();
    void MostraLog();
    void edEmpresaExit();
    void MostraEntidade(const QString &nome, const QString &codaudesp, const QString &aviso);
    CamposJanela Campos() const;
    void IniciaExecucao();
    void TravaEntradas(bool trava);
    void PassoFinal();
    QWidget *Controle(CampoFoco foco) const;
    void GuardaLayoutGrade();
    void RestauraLayoutGrade();

    std::unique_ptr<Ui::FrmGeraArquivoTXT> m_ui;
    std::vector<EntradaRegistro> m_registro;
    ContextoExecucao m_ctx;
    LogErros m_log;
    std::unique_ptr<StatusJanela> m_status;
    data::DataSetModel *m_modeloLog = nullptr;
    QByteArray m_layoutGrade;     // the error grid's columns, kept while the log is recreated
    int m_percentual = 100;       // the splitter's share last set
    QList<int> m_tamanhosDefinidos;   // the panes' heights as the window last shared them
    bool m_colunasDoUsuario = false;  // a column of the error grid was set by hand
    bool m_ajustandoGrade = false;    // the window itself is setting the columns
    bool m_exibida = false;
    bool m_emExecucao = false;
};

// The export window while it exists.
extern TfrmGeraArquivoTXT *frmGeraArquivoTXT;

// Makes the export window known to the main window ("Gerar Arquivos").
void Registra();

} // namespace sagres
