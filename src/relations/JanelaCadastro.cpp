/*
 * Drives a register window's edit panel and list over one data-module data set holding a single
 * row. Monta wires the grid, the buttons and the panel's inputs to the commands, most of them run
 * through Protegido. FormShow then closes the row and reads the list. Carrega and Inserir reload
 * the row through the subclass's DefineChave before opening it, and Grava hands it to
 * JanelaRelacao::Salva. m_edicao is set only by ModoEdicao and ModoNavegacao, and it decides
 * whether the list may replace the row.
 */
#include "relations/JanelaCadastro.h"

#include "foundation/Funcoes.h"
#include "foundation/TrataErros.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QTableView>

using foundation::Protegido;

namespace relations {

JanelaCadastro::JanelaCadastro(QWidget *parent, foundation::TClientDataSet &registro)
    : JanelaRelacao(parent, false), m_registro(registro)
{
}

JanelaCadastro::~JanelaCadastro()
{
    // The data module's row outlives the window: nothing of it stays open,
    // and nothing of the window, partly gone by now, hears it close.
    QObject::disconnect(&m_registro, nullptr, this, nullptr);
    if (m_registro.isEditing())
        m_registro.cancel();
    m_registro.close();
}

void JanelaCadastro::Monta(const ComponentesCadastro &componentes, ConfigLista config, const QString &sqlLista)
{
    m_c = componentes;
    m_sqlLista = sqlLista;
    // The list reads through the row's own connection. Its model is read-only, so the grid shows
    // rows without editing them.
    m_lista = std::make_unique<ListaRelacao>(m_registro.conexao(), std::move(config), m_c.DBGrid1);
    m_lista->modelo().setReadOnly(true);
    // Esc and the window's close click BitSair, which runs the cancel sequence below.
    DefineVoltar(m_c.BitSair);

    connect(&m_lista->modelo(), &data::DataSetModel::titleClicked, this, [this](int, const QString &campo) {
        Protegido([&] { foundation::OrdenaPeloTitulo(m_lista->dados(), campo); });
    });
    connect(m_c.DBGrid1, &QAbstractItemView::doubleClicked, this, [this] { Protegido([this] { Carrega(); }); });
    connect(m_c.BitInsirir, &QPushButton::clicked, this, [this] { Protegido([this] { Inserir(); }); });
    connect(m_c.BitAlterar, &QPushButton::clicked, this, [this] { Protegido([this] { Alterar(); }); });
    connect(m_c.BitExcluir, &QPushButton::clicked, this, [this] { Protegido([this] { Excluir(); }); });
    connect(m_c.BitOk, &QPushButton::clicked, this, [this] { Protegido([this] { Grava(); }); });
    connect(m_c.BitCancelar, &QPushButton::clicked, this, [this] { Protegido([this] { Cancelar(); }); });
    // Drops the edits and pending changes of both the row and the list, closes both, and ends the
    // window with mrCancel.
    connect(m_c.BitSair, &QPushButton::clicked, this, [this] { Cancela({&m_registro, &m_lista->dados()}); });
    // Only the panel's inputs get the filter, so the Enter/Up/Down moves below never act on the
    // grid or the buttons.
    for (QWidget *campo : m_c.campos)
        campo->installEventFilter(this);
}

void JanelaCadastro::FormShow()
{
    // The row set starts closed, so no row is loaded until Carrega or Inserir opens one.
    m_registro.close();
    RecarregaLista();
    ModoNavegacao();
}

// ---- modes ---------------------------------------------------------------------------

void JanelaCadastro::ModoNavegacao()
{
    foundation::BloqueiaCampos(*this);
    m_edicao = false;
    // Called after m_edicao is set, so an override already sees the new mode through EmEdicao.
    ModoDefinido(false);
}

void JanelaCadastro::ModoEdicao()
{
    foundation::LiberaCampos(*this);
    m_edicao = true;
    ModoDefinido(true);
}

void JanelaCadastro::FocaPrimeiro()
{
    if (!m_c.campos.empty())
        m_c.campos.front()->setFocus(Qt::OtherFocusReason);
}

void JanelaCadastro::RecarregaLista()
{
    m_lista->Reabre(m_sqlLista);
}

bool JanelaCadastro::TemLinha() const
{
    return m_registro.active() && !m_registro.isEmpty();
}

// ---- commands ------------------------------------------------------------------------

// While an entry is being typed the list loads nothing: the entry stays
// until "&Ok" stores it or "&Cancelar" drops it.
void JanelaCadastro::Carrega()
{
    // There is also nothing to load while the list is closed or empty.
    if (m_edicao || !m_lista->dados().active() || m_lista->dados().isEmpty())
        return;
    // The key parameters are changed with the set closed and only take effect when it reopens.
    m_registro.close();
    DefineChave(m_lista.get());
    m_registro.open();
}

void JanelaCadastro::Inserir()
{
    ModoEdicao();
    m_registro.close();
    // Per DefineChave's contract, empty key texts open the set for the new row appended next.
    DefineChave(nullptr);
    m_registro.open();
    if (!m_registro.append()) {
        // When the append is refused, the window browses again with the panel locked.
        ModoNavegacao();
        return;
    }
    FocaPrimeiro();
}

void JanelaCadastro::Alterar()
{
    if (!TemLinha())
        return;
    ModoEdicao();
    // A row already in edit or insert state is left as it is.
    if (!m_registro.isEditing())
        m_registro.edit();
    FocaPrimeiro();
}

// Deleted at once, without asking, and saved.
void JanelaCadastro::Excluir()
{
    // Nothing happens when no row is loaded or the set refuses the delete.
    if (!TemLinha() || !m_registro.remove())
        return;
    // A delete that could not be saved (the user was told why) is undone:
    // the row is still in the database, and shows again.
    if (!Grava())
        m_registro.cancelUpdates();
}

bool JanelaCadastro::Grava()
{
    // Only a row being typed is checked; a pending delete goes straight to Salva.
    if (m_registro.isEditing() && !ConfereEdicao())
        return false;
    // The lambda replaces the default ConfirmaSalvo, so a save here shows no confirmation box and
    // just reads the list again.
    if (!Salva({&m_registro}, [this] { RecarregaLista(); }))
        return false;
    // Browse mode is reached only after a commit; on failure the panel stays open with the entry.
    ModoNavegacao();
    return true;
}

void JanelaCadastro::Cancelar()
{
    // The unposted edit is dropped first, then any posted changes not yet saved.
    if (m_registro.isEditing())
        m_registro.cancel();
    if (m_registro.active() && m_registro.changeCount() > 0)
        m_registro.cancelUpdates();
    ModoNavegacao();
}

// ---- keyboard ------------------------------------------------------------------------

bool JanelaCadastro::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::KeyPress) {
        switch (static_cast<QKeyEvent *>(evento)->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Down:
            // Returning true swallows the key, so the input itself never sees Enter, Down or Up.
            focusNextPrevChild(true);
            return true;
        case Qt::Key_Up:
            focusNextPrevChild(false);
            return true;
        default:
            break;
        }
    }
    return JanelaRelacao::eventFilter(objeto, evento);
}

} // namespace relations
