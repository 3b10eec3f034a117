/*
 * A dialog for the editor program. The constructor shows the path saved in the settings file.
 * "Abrir" lets the user pick an existing file into the box, and "OK" writes the box back to the
 * settings file and confirms. Each step runs inside foundation::Protegido.
 */
#include "sagres/TfrmCaminhoNotas.h"
#include "ui_TfrmCaminhoNotas.h"

#include "foundation/TrataErros.h"
#include "platform/ui/Seams.h"
#include "sagres/LogErros.h"
#include "sagres/TfrmGeraArquivoTXTConfiguracao.h"

#include <QFileDialog>
#include <QGuiApplication>

namespace sagres {

TfrmCaminhoNotas::TfrmCaminhoNotas(QWidget *dono)
    : QDialog(dono, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_ui(std::make_unique<Ui::frmCaminhoNotas>())
{
    m_ui->setupUi(this);
    // Made afresh for each opening: the program saved last is shown.
    foundation::Protegido([this] { m_ui->edCaminho->setText(LeEditorTexto(ArquivoConfiguracaoSagres())); });
}

TfrmCaminhoNotas::~TfrmCaminhoNotas() = default;

void TfrmCaminhoNotas::on_btnAbrir_clicked()
{
    foundation::Protegido([this] {
        QFileDialog dialogo(this, windowTitle());
        dialogo.setObjectName(QStringLiteral("RzSaveDialog1"));
        dialogo.setFileMode(QFileDialog::ExistingFile);
        // A program has no set extension here: every file is listed.
        dialogo.setNameFilter(QStringLiteral("Aplicativos (*)"));
        dialogo.setOption(QFileDialog::DontUseNativeDialog);
        // If a path is already set, the browser opens on it.
        if (!m_ui->edCaminho->text().isEmpty())
            dialogo.selectFile(m_ui->edCaminho->text());
        // A cancelled browse leaves the box as it was.
        if (ui::seams().showModal(dialogo) != ui::mrOk)
            return;
        const QStringList escolhidos = dialogo.selectedFiles();
        if (!escolhidos.isEmpty())
            m_ui->edCaminho->setText(escolhidos.first());
    });
}

void TfrmCaminhoNotas::on_btnOK_clicked()
{
    foundation::Protegido([this] {
        // The text is saved as it stands, empty included. Whether it names a program is only found
        // out when a file is opened with it.
        GravaEditorTexto(ArquivoConfiguracaoSagres(), m_ui->edCaminho->text());
        ui::messageBox(QGuiApplication::applicationDisplayName(), QStringLiteral("Parâmetro Salvo Com Sucesso!"),
                       ui::Icon::None, ui::Buttons::Ok, this);
    });
}

} // namespace sagres
