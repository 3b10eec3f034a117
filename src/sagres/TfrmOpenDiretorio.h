#pragma once

// The folder chooser of the export window: a tree of the file system, the
// current folder in the status bar, buttons to create and remove a folder
// under it, "Selecionar" and "Sair". The folder logic lives in plain
// functions over the status text, the path of the current folder ending with
// a separator (empty while no folder of the file system is current).

#include <QDialog>
#include <QString>

#include <memory>

class QFileSystemModel;
namespace Ui { class frmOpenDiretorio; }

namespace sagres {

enum class CriacaoPasta { Criada, Existe, Invalida, Falhou };
enum class RemocaoPasta { Removida, Invalida, Falhou };

// The status text of a folder path: the path ending with a separator (a root
// keeps its single one); empty for a node without a path.
QString textoStatus(const QString &caminho);

// Whether the status text names an existing folder.
[[nodiscard]] bool pastaValida(const QString &status);

// Creates the folder `nome` (with any missing folders between, when the name
// has separators) under the folder of the status text.
CriacaoPasta criaPasta(const QString &status, const QString &nome);

// Removes the folder of the status text, which must be empty.
RemocaoPasta removePasta(const QString &status);

class TfrmOpenDiretorio : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmOpenDiretorio(QWidget *dono = nullptr);
    ~TfrmOpenDiretorio() override;

    // Makes the folder current in the tree (when it exists).
    void MostraPasta(const QString &caminho);
    // The status text.
    QString Status() const { return m_status; }

    // The chosen folder, ending with a separator; empty unless "Selecionar" took one.
    QString DiretorioSelecionado;

protected:
    void showEvent(QShowEvent *evento) override;

private slots:
    void on_BitNovaPasta_clicked();
    void on_BitDeletePasta_clicked();
    void on_BitOk_clicked();
    void on_BitCancelar_clicked();

private:
    void RzShellTree1Change(const QModelIndex &atual);
    void CarregaArvore(const QString &selecionar);
    void CentraAtual();

    std::unique_ptr<Ui::frmOpenDiretorio> m_ui;
    QFileSystemModel *m_modelo = nullptr;
    QString m_status;
    bool m_centraAtual = false;
};

} // namespace sagres
