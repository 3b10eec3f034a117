/*
 * Pick list over the court's budget revenue table. Each search loads the whole table again with
 * filtering off, stops with a message when the file is missing, filters by code and description
 * and moves the focus to the box the user types in. Rows whose ESCRITURADA is "N" count as
 * synthetic: they are painted apart, and the window will not close while one is current, whatever
 * closes it.
 */
#include "TFListaOrc.h"

#include "foundation/Funcoes.h"

#include "FiltroLista.h"
#include "foundation/PaletaGrade.h"

#include <QLineEdit>

namespace relations {

namespace {

constexpr int kCorSintetica = 8421376; // teal

} // namespace

TFListaOrc::TFListaOrc(QWidget *parent) : TFListaBase(parent, QStringLiteral("TFListaOrc"), 700, false)
{
    Monta();
}

TFListaOrc::~TFListaOrc() = default;

void TFListaOrc::FormShow()
{
    Pesquisa();
}

void TFListaOrc::Pesquisa()
{
    cdsDados().setFiltered(false);
    const foundation::CargaTabela carga =
        foundation::AbreTabela(foundation::TabelaTce::ReceitaOrcamentaria, cdsDados(), false);
    // A missing file stops the search before RelataCarga, the filter and the focus move.
    if (carga.situacao == foundation::CargaTabela::Ausente) {
        foundation::MensagemSimples(QStringLiteral("Erro, Arquivo não Encontrado!"));
        return;
    }
    RelataCarga(carga);
    AplicaFiltro(cdsDados(), FiltroReceitaOrcamentaria(edCodigo()->text(), edPesquisa()->text()));
    FocaPesquisa();
}

// The deductions list comes with the code "9" locked in: the user searches
// by description there.
void TFListaOrc::FocaPesquisa()
{
    QLineEdit *caixa = edCodigo()->text() != QLatin1String("9") ? edCodigo() : edPesquisa();
    caixa->setFocus();
    // The cursor goes after the last character without selecting, so typing adds to a preset code.
    caixa->end(false);
}

bool TFListaOrc::Sintetica(int linha) const
{
    // A negative row, which PodeFechar passes for an inactive list, is never synthetic.
    return linha >= 0 && Texto(linha, QStringLiteral("ESCRITURADA")) == QLatin1String("N");
}

bool TFListaOrc::PodeFechar()
{
    // Any close, OK or Voltar, is refused while the current row is synthetic.
    if (!Sintetica(cdsDados().active() ? cdsDados().currentRow() : -1))
        return true;
    foundation::MensagemSimples(QStringLiteral("Conta Sintética não pode ser Relacionada!"));
    return false;
}

data::CellStyle TFListaOrc::EstiloCelula(int linha, bool selecionada) const
{
    data::CellStyle estilo = TFListaBase::EstiloCelula(linha, selecionada);
    if (Sintetica(linha)) {
        // A selected synthetic row keeps the selection colours and gets bold text instead of the
        // synthetic background.
        if (selecionada)
            estilo.bold = true;
        else
            estilo.background = QBrush(foundation::CorDoNumero(kCorSintetica));
    }
    return estilo;
}

} // namespace relations
