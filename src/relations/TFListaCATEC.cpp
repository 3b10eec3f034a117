#include "TFListaCATEC.h"

#include "FiltroLista.h"

#include "foundation/Funcoes.h"
#include "platform/ui/Seams.h"

#include <QLineEdit>

namespace relations {

TFListaCATEC::TFListaCATEC(QWidget *parent) : TFListaBase(parent, QStringLiteral("TFListaCATEC"), 700, false)
{
    Monta();
    // The form is the base's, connected by name to the base's handlers only.
    connect(edCodigo(), &QLineEdit::textChanged, this, &TFListaCATEC::edCodigoChange);
    SetaDoCodigoVaiParaGrade();
    connect(&modelo(), &data::DataSetModel::titleClicked, this, &TFListaCATEC::TituloClicado);
}

TFListaCATEC::~TFListaCATEC() = default;

void TFListaCATEC::FormShow()
{
    const foundation::CargaTabela carga =
        foundation::AbreTabela(foundation::TabelaTce::SubElementoDespesa, cdsDados(), false);
    m_carregada = true;
    if (carga.situacao == foundation::CargaTabela::Ausente)
        ui::messageBox(QStringLiteral("ATENÇÃO"),
                       QStringLiteral("Arquivo XML não encontrado, faça o Download do Módulo:") + QStringLiteral("\r\r")
                           + QStringLiteral("Arquivos Auxiliares (KELMOR)") + QStringLiteral("\r\r")
                           + QStringLiteral("Instale a Atualização "),
                       ui::Icon::Information, ui::Buttons::Ok, this);
    RelataCarga(carga);
    AplicaFiltro(cdsDados(), FiltroSubElemento(ELEMENTO, QString(), QString()));
    if (!edCodigo()->text().isEmpty())
        Pesquisa();
    // The court writes the sub-element with one more leading zero than the host.
    if (!DESDOBRO.isEmpty())
        cdsDados().locate(QStringLiteral("SUB"), {fb::Value(QStringLiteral("0") + DESDOBRO)});
}

// Filters the rows read at show; before that (a code preset by the caller)
// there is nothing to filter.
void TFListaCATEC::Pesquisa()
{
    if (!m_carregada)
        return;
    AplicaFiltro(cdsDados(), FiltroSubElemento(ELEMENTO, edCodigo()->text(), edPesquisa()->text()));
}

void TFListaCATEC::edCodigoChange()
{
    foundation::Protegido([this] { Pesquisa(); });
}

void TFListaCATEC::TituloClicado(int, const QString &campo)
{
    foundation::Protegido([&] { foundation::OrdenaPeloTitulo(cdsDados(), campo); });
}

} // namespace relations
