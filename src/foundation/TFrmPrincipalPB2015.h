#pragma once

// The program's main window: an MDI frame with the client's name, the
// version and the user in its status bar, the menu of the court-code
// relations, registers and utilities, and a side bar that opens the two
// working windows (the SAGRES export and the annexes) as maximised children.

#include "foundation/TFrmPrincipalPB2015Menu.h"

#include <QMainWindow>

#include <memory>

class QAction;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
namespace Ui { class FrmPrincipalPB2015; }

namespace foundation {

class CorFoco;

class TFrmPrincipalPB2015 : public QMainWindow
{
    Q_OBJECT

public:
    // Needs dm and DMImg.
    explicit TFrmPrincipalPB2015(QWidget *parent = nullptr);
    ~TFrmPrincipalPB2015() override;

    // Closes the visible working window, makes a fresh one of the class and
    // shows it maximised. Errors are shown to the user.
    void AbreJanelaTrabalho(const QString &classe);
    // The working window shown now; null when there is none.
    QMdiSubWindow *JanelaTrabalhoAtiva() const;
    QMdiArea *AreaTrabalho() const;

    // Enables (false: disables) the menu and the buttons, while a working
    // window edits. Entries whose windows nobody registered stay disabled.
    void HabilitaComandos(bool habilita);

    // The status-bar panels 0 to 3: empty, client, version, user.
    QLabel *Painel(int indice) const;

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private slots:
    void on_SpeedButton1_clicked();
    void on_spSAGRES_clicked();
    void on_SpeedButton2_clicked();
    void on_BitHelp_clicked();

private:
    void CriaMenu();
    void CriaPaineis();
    void CriaFiguras();
    void DefineTitulo();
    void PrimeiraExibicao();
    void AcionaItem(const ItemMenu &item);
    [[nodiscard]] bool Disponivel(const ItemMenu &item) const;

    std::unique_ptr<Ui::FrmPrincipalPB2015> m_ui;
    std::vector<std::pair<QAction *, const ItemMenu *>> m_itens;
    QLabel *m_paineis[4] = {};
    CorFoco *m_corFoco;
    bool m_exibida = false;
};

// The main window of the running program; null before start-up made it.
extern TFrmPrincipalPB2015 *FrmPrincipalPB2015;

// The program's short date format: the workstation's until the main window
// sets "dd/MM/yyyy" for every window of the module.
QString FormatoDataCurta();

// The tables of fichas that carry court codes.
enum class TabelaFichas { DESDIS, RECDIS };

// Moves the court codes of a table of fichas from the column of the previous
// edition to the current one, when no ficha of the table has a court code
// yet; a table with one is left alone.
void MoveCodigosTce(TabelaFichas tabela);

} // namespace foundation
