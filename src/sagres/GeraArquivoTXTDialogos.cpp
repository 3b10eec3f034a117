/*
 * Offers two modal choices for the export run, each shown through AbreComFundo. EscolheEntidade
 * lists TABEMPRESA by name in a read-only grid and, on Ok, returns the EMPRESA, NOME and CODAUDESP
 * of the dataset's current record. EscolhePasta offers only folders and returns an existing one as
 * a cleaned path ending in a slash, or an empty string when nothing usable is chosen.
 */
#include "sagres/GeraArquivoTXTDialogos.h"

#include "foundation/BaseDados.h"
#include "foundation/Fundo.h"
#include "platform/data/DataSetModel.h"
#include "platform/ui/Seams.h"

#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace sagres {

namespace {

// Reads the named field of the dataset's current record, as text.
QString Campo(data::DataSet &ds, const char *nome)
{
    return ds.fieldByName(QLatin1String(nome)).asString();
}

// The list of the entities: a read-only grid, "&Ok" (or a double click)
// takes the current row, "&Voltar" none.
class ListaEntidades : public QDialog
{
public:
    ListaEntidades(data::DataSet &entidades, QWidget *dono) : QDialog(dono)
    {
        setObjectName(QStringLiteral("FrmPesquisaEmpresa"));
        setWindowTitle(QStringLiteral("Pesquisa de Empresas"));
        resize(520, 380);
        auto *grade = new QTableView(this);
        grade->setObjectName(QStringLiteral("gridpesquisa"));
        grade->setSelectionBehavior(QAbstractItemView::SelectRows);
        grade->setSelectionMode(QAbstractItemView::SingleSelection);
        grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
        grade->verticalHeader()->hide();
        // The model is built on the caller's dataset itself, and the choice is read back from that
        // dataset's current record after the dialog closes.
        auto *modelo = new data::DataSetModel(entidades, this);
        modelo->setReadOnly(true);
        // EMPRESA keeps its default width, NOME is 346 pixels wide, and CODAUDESP is titled
        // SAGRES, 71 pixels wide and centred.
        modelo->setColumns({data::GridColumn(QStringLiteral("EMPRESA")),
                            data::GridColumn(QStringLiteral("NOME"), QString(), 346, data::GridColumn::Unit::Pixels),
                            data::GridColumn(QStringLiteral("CODAUDESP"), QStringLiteral("SAGRES"), 71,
                                             data::GridColumn::Unit::Pixels)
                                .aligned(Qt::AlignCenter)});
        modelo->attachView(grade);
        // A double click closes the dialog exactly as Ok does.
        connect(grade, &QTableView::doubleClicked, this, [this] { done(ui::mrOk); });

        auto *ok = new QPushButton(QStringLiteral("&Ok"), this);
        ok->setObjectName(QStringLiteral("btnOk"));
        ok->setDefault(true);
        connect(ok, &QPushButton::clicked, this, [this] { done(ui::mrOk); });
        auto *voltar = new QPushButton(QStringLiteral("&Voltar"), this);
        voltar->setObjectName(QStringLiteral("BitBtn1"));
        connect(voltar, &QPushButton::clicked, this, [this] { done(ui::mrCancel); });

        auto *botoes = new QHBoxLayout;
        botoes->addStretch();
        botoes->addWidget(ok);
        botoes->addWidget(voltar);
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(grade);
        layout->addLayout(botoes);
    }
};

} // namespace

std::optional<EntidadeEscolhida> EscolheEntidade(QWidget *dono)
{
    TClientDataSet entidades(dm->Conexao);
    entidades.setCommandText(QStringLiteral("select EMPRESA, NOME, CODAUDESP from TABEMPRESA order by NOME"));
    entidades.open();
    ListaEntidades lista(entidades, dono);
    // Voltar gives no choice. So does Ok on an empty table, which has no current record to return.
    if (AbreComFundo(lista) != ui::mrOk || entidades.isEmpty())
        return std::nullopt;
    return EntidadeEscolhida{Campo(entidades, "EMPRESA"), Campo(entidades, "NOME"), Campo(entidades, "CODAUDESP")};
}

QString EscolhePasta(QWidget *dono, const QString &inicial)
{
    // A folder that does not exist (yet) would come back as a name typed in it.
    QFileDialog dialogo(dono, QStringLiteral("Selecione o Diretório"), QFileInfo(inicial).isDir() ? inicial : QString());
    dialogo.setObjectName(QStringLiteral("frmOpenDiretorio"));
    dialogo.setFileMode(QFileDialog::Directory);
    dialogo.setOption(QFileDialog::ShowDirsOnly);
    // Shown over the backdrop like every dialog of the program.
    dialogo.setOption(QFileDialog::DontUseNativeDialog);
    if (AbreComFundo(dialogo) != ui::mrOk)
        return QString();
    // With nothing selected, value(0) gives an empty string, which is rejected below.
    const QString pasta = dialogo.selectedFiles().value(0);
    // Anything that is not an existing folder, such as a name typed in the dialog, gives an empty
    // result.
    if (pasta.isEmpty() || !QFileInfo(pasta).isDir())
        return QString();
    const QString limpa = QDir::cleanPath(pasta);
    // cleanPath drops a trailing slash except on a root. "C:/dados/" becomes "C:/dados" and then
    // "C:/dados/", while "/" is kept as it is.
    return limpa.endsWith(u'/') ? limpa : limpa + u'/';
}

} // namespace sagres
