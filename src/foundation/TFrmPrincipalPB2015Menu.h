#pragma once

// The main window's menu as one table, and the point where the subsystems
// say how their windows are made. The main window knows the captions and the
// order of every entry from the start; an entry whose window no subsystem has
// registered stays disabled.

#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QDialog;
class QWidget;

namespace foundation {

// What a menu entry asks of the window it opens.
struct PedidoJanela
{
    QString classe;   // the window's class, the key it is registered under
    QString titulo;   // the title to show, when the entry sets one
    QString pagina;   // the only page to show, when the entry picks one
};

// A modal window: made fresh for each use; the main window presents it
// (over a backdrop or not, as the menu says) and frees it after it closes.
using CriaJanela = std::function<std::unique_ptr<QDialog>(const PedidoJanela &pedido)>;
// A working window of the side bar: a fresh instance, shown as a maximised
// MDI child of the main window, which owns it from then on.
using CriaJanelaTrabalho = std::function<QWidget *()>;

// Registered by the subsystems' entry points before the main window is made;
// an empty function takes the registration back.
void RegistraJanela(const QString &classe, CriaJanela cria);
void RegistraJanelaTrabalho(const QString &classe, CriaJanelaTrabalho cria);
const CriaJanela *JanelaRegistrada(const QString &classe);
const CriaJanelaTrabalho *JanelaTrabalhoRegistrada(const QString &classe);

// The classes of the two working windows.
inline const QString kGeraArquivos = QStringLiteral("TfrmGeraArquivoTXT");
inline const QString kAnexos = QStringLiteral("TfrmAnexosTCE");

// One line of the main menu, in order.
struct ItemMenu
{
    enum class Tipo { Menu, Item, Separador };
    enum class Acao { Nenhuma, JanelaComFundo, JanelaSemFundo, AcertaDuplicados };

    Tipo tipo;
    QString caption;
    Acao acao = Acao::Nenhuma;
    PedidoJanela pedido;
};

const std::vector<ItemMenu> &TabelaMenu();

} // namespace foundation
