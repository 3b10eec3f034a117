#pragma once

// A register window over a copy of the host fixture, driven the way the user
// drives it: typing into its boxes, leaving them, clicking its buttons and
// double-clicking its list.

#include "RelacaoTeste.h"
#include "../foundation/RegistroJanelaTeste.h"

#include "relations/JanelaCadastro.h"
#include "relations/Relacoes.h"

#include "foundation/TDMImg.h"
#include "foundation/TFrmFundo.h"
#include "foundation/TFrmPrincipalPB2015.h"
#include "foundation/TFrmPrincipalPB2015Menu.h"

#include <QAction>
#include <QApplication>
#include <QDateEdit>
#include <QFocusEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTableView>

template <class Janela>
class CadastroTeste : public RelacaoTeste
{
protected:
    void TearDown() override
    {
        janela.reset();
        RelacaoTeste::TearDown();
    }

    void Abre()
    {
        IniciaModulo();
        janela = std::make_unique<Janela>();
        janela->resize(700, 560);
        janela->show();
        QApplication::setActiveWindow(janela.get());
    }

    template <class T = QPushButton>
    T *C(const char *nome) const
    {
        T *c = janela->template findChild<T *>(QLatin1String(nome));
        EXPECT_NE(c, nullptr) << nome;
        return c;
    }
    void Clica(const char *botao) { C(botao)->click(); }

    // What the user types replaces what the box held.
    void Escreve(const char *caixa, const QString &texto)
    {
        QLineEdit *e = C<QLineEdit>(caixa);
        e->selectAll();
        if (texto.isEmpty())
            Tecla(e, Qt::Key_Backspace);
        else
            Digita(e, texto);
    }
    void Escreve(const char *caixa, const char *texto) { Escreve(caixa, QString::fromUtf8(texto)); }
    void Sai(const char *caixa)
    {
        QFocusEvent saida(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(C<QWidget>(caixa), &saida);
    }
    QString Texto(const char *caixa) const { return C<QLineEdit>(caixa)->text(); }

    // Edit mode: the panel and "&Ok" usable, "&Inserir" not.
    bool Editando() const
    {
        const bool edicao = C("BitOk")->isEnabled();
        EXPECT_EQ(C("BitInsirir")->isEnabled(), !edicao);
        EXPECT_EQ(C<QLineEdit>("DBEdit1")->isEnabled(), edicao);
        EXPECT_EQ(C<QDateEdit>("EvDBDateEdit1")->isEnabled(), edicao);
        return edicao;
    }

    // The list's rows, one text per row: the fields joined by "|".
    QStringList Lista(const QStringList &campos) const
    {
        data::DataSet &ds = janela->lista().dados();
        QStringList linhas;
        for (int r = 0; r < ds.rowCount(); ++r) {
            QStringList valores;
            for (const QString &campo : campos)
                valores << ds.value(r, ds.fieldIndex(campo)).toString();
            linhas << valores.join(u'|');
        }
        return linhas;
    }
    // Double-click on the list row whose field holds the value.
    void CarregaLinha(const char *campo, const QString &valor)
    {
        data::DataSet &ds = janela->lista().dados();
        for (int r = 0; r < ds.rowCount(); ++r) {
            if (ds.value(r, ds.fieldIndex(QLatin1String(campo))).toString() != valor)
                continue;
            ds.setCurrentRow(r);
            QTableView *grade = C<QTableView>("DBGrid1");
            emit grade->doubleClicked(grade->model()->index(r, 0));
            return;
        }
        ADD_FAILURE() << "no row " << valor.toStdString();
    }

    // A double click on the list row whose CODIGO is `outra`, while an
    // entry is being typed, loads nothing: the boxes keep the entry and
    // "&Ok" then stores it without a word.
    void DuploCliqueEOk(const QString &outra)
    {
        const QString codigo = Texto("DBEdit1");
        const QString segunda = Texto("DBEdit3");
        CarregaLinha("CODIGO", outra);
        EXPECT_TRUE(Editando());
        EXPECT_EQ(Texto("DBEdit1"), codigo);
        EXPECT_EQ(Texto("DBEdit3"), segunda);
        Clica("BitOk");
        EXPECT_TRUE(seams.messages.empty()) << Textos().join(u'\n').toStdString();
        EXPECT_FALSE(Editando());
    }

    // Chooses the main window's menu entry with the subsystem's windows
    // registered; `mostra` gets the window it opens, shown. Gives whether the
    // window was shown over a backdrop.
    bool AbrePeloMenu(const QString &caption, const std::function<void(Janela &)> &mostra)
    {
        janela.reset();
        const RegistroSubsistema registro(relations::Registra);
        foundation::TDMImg imagens;
        foundation::TFrmPrincipalPB2015 principal;
        principal.show();
        QAction *entrada = nullptr;
        for (QAction *menu : principal.menuBar()->actions())
            for (QAction *acao : menu->menu()->actions())
                if (acao->text() == caption)
                    entrada = acao;
        bool comFundo = false;
        EXPECT_NE(entrada, nullptr);
        if (entrada) {
            EXPECT_TRUE(entrada->isEnabled());
            seams.onModal = [&](QDialog &d) {
                auto &aberta = dynamic_cast<Janela &>(d);
                comFundo = foundation::FrmFundo != nullptr;
                aberta.resize(700, 560);
                aberta.show();
                mostra(aberta);
                return int(ui::mrCancel);
            };
            entrada->trigger();
        }
        return comFundo;
    }

    std::unique_ptr<Janela> janela;
};
