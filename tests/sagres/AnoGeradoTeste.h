#pragma once

// A generated municipality's year 2016 (every table the writers read, the
// court's code tables, the PCASP database) in a test installation, exported
// a month at a time through the window as the user does it, and the lines of
// each file the run wrote.

#include "../foundation/InstalacaoTeste.h"

#include "Programa.h"
#include "gerador_municipio.h"

#include "sagres/TfrmGeraArquivoTXT.h"

#include "foundation/Tdm.h"
#include "foundation/Configuracao.h"
#include "platform/fb/Attachment.h"
#include "platform/ui/RecordingSeams.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <vector>

class AnoGeradoTeste : public ::testing::Test
{
protected:
    // The width of every file's lines, line end not counted.
    static const std::map<QString, int> &Larguras()
    {
        static const std::map<QString, int> larguras = {
            {QStringLiteral("Orcamento"), 48},
            {QStringLiteral("UnidadeOrcamentaria"), 140},
            {QStringLiteral("Programas"), 238},
            {QStringLiteral("Acao"), 287},
            {QStringLiteral("PPA"), 56},
            {QStringLiteral("Dotacao"), 62},
            {QStringLiteral("CadastroContaBancaria"), 94},
            {QStringLiteral("RelacionamentoCCorrenteFontePagadora"), 26},
            {QStringLiteral("RelacionamentoReceitaExtra"), 45},
            {QStringLiteral("RelacionamentoDespesaExtra"), 45},
            {QStringLiteral("ReceitaPrevista"), 42},
            {QStringLiteral("AtualizacaoOrcamentaria"), 72},
            {QStringLiteral("DecretoseOficios"), 41},
            {QStringLiteral("Empenhos"), 637},
            {QStringLiteral("Estorno"), 180},
            {QStringLiteral("Liquidacao"), 104},
            {QStringLiteral("EstornoLiquidacao"), 216},
            {QStringLiteral("Pagamentos"), 112},
            {QStringLiteral("EstornoPagamento"), 181},
            {QStringLiteral("Retencao"), 53},
            {QStringLiteral("ReceitaOrcamentaria"), 45},
            {QStringLiteral("ReceitaExtra"), 60},
            {QStringLiteral("DespesaExtra"), 60},
            {QStringLiteral("TransfRecebida"), 35},
            {QStringLiteral("TransfConcedida"), 35},
            {QStringLiteral("CancelamentoRestos"), 180},
            {QStringLiteral("PagamentosRestos"), 111},
            {QStringLiteral("EstornoPagamentoRestos"), 180},
            {QStringLiteral("RetencaoRestos"), 52},
            {QStringLiteral("ConciliacaoBancaria"), 224},
            {QStringLiteral("SaldoInicial"), 40},
            {QStringLiteral("SaldoMensal"), 40},
            {QStringLiteral("DiarioFinanceiro"), 180},
            {QStringLiteral("LancamentoContabil"), 95},
            {QStringLiteral("Fornecedores"), 107},
            {QStringLiteral("Ordenador"), 73},
            {QStringLiteral("CodigoAgrupamentoFolhaPagamento"), 102},
        };
        return larguras;
    }

    // The year every test here exports.
    static gerador::Opcoes Opcoes()
    {
        gerador::Opcoes opcoes;
        opcoes.escala = 0.01;
        opcoes.ano = 2016;
        opcoes.unidadesRelacionadas = true;
        return opcoes;
    }

    void SetUp() override
    {
        inst.EscreveIni();
        banco = inst.BancoAno(QStringLiteral("2016"));
        QDir().mkpath(QFileInfo(banco).path());
        gerador::CopiaAnoGerado(Opcoes(), banco);
        inst.CriaBancoPCASP();
        for (const fb::Row &r : inst.Conexao(banco)
                                    .query(QStringLiteral("SELECT EMPRESA FROM TABEMPRESA WHERE CODAUDESP = 201001"))
                                    .rows)
            entidades << QString::number(r[0].toInt());
        QDir().mkpath(foundation::RetornaCaminho(QStringLiteral("TD")));
        gerador::GravaTabelasTce(foundation::RetornaCaminho(QStringLiteral("TD")));
        saida = inst.T(QStringLiteral("%T/saida/"));
        QDir().mkpath(saida);
        trabalhoAnterior = QDir::currentPath();
        QDir::setCurrent(inst.T(QStringLiteral("%T")));
    }

    void TearDown() override
    {
        Fecha();
        QDir::setCurrent(trabalhoAnterior);
    }

    // The window and the data module closed, the database free.
    void Fecha()
    {
        janela.reset();
        modulo.reset();
        foundation::Tdm::DefineFabricaPCASP(nullptr);
    }

    // The month exported through the window, as the user does it; `durante`
    // runs each time a file of the run begins.
    void Exporta(int mes, const std::function<void(int arquivo)> &durante = {})
    {
        Fecha();
        // The program's own PCASP engine, over the installation's PCASP database.
        foundation::Tdm::DefineFabricaPCASP(CriaPCASP);
        modulo = std::make_unique<foundation::Tdm>();
        janela = std::make_unique<sagres::TfrmGeraArquivoTXT>();
        if (durante) {
            QAbstractItemModel *lista = janela->findChild<QTreeWidget *>(QStringLiteral("lstStatus"))->model();
            QObject::connect(lista, &QAbstractItemModel::rowsInserted, janela.get(),
                             [durante](const QModelIndex &, int primeira, int) { durante(primeira); });
        }
        janela->resize(1000, 900);
        janela->show();
        janela->findChild<QComboBox *>(QStringLiteral("cboMesSAGRES"))->setCurrentIndex(mes - 1);
        janela->findChild<QLineEdit *>(QStringLiteral("edNome"))->setText(QStringLiteral("MARIA DAS DORES"));
        janela->findChild<QLineEdit *>(QStringLiteral("edCPF"))->setText(QStringLiteral("12345678901"));
        janela->findChild<QComboBox *>(QStringLiteral("cbAto"))->setCurrentText(QStringLiteral("2 - Decreto"));
        janela->findChild<QLineEdit *>(QStringLiteral("edEmpresa"))->setText(QStringLiteral("1"));
        janela->findChild<QLineEdit *>(QStringLiteral("edUnidade"))->setText(QStringLiteral("201001"));
        janela->findChild<QLineEdit *>(QStringLiteral("edCaminho"))->setText(saida);
        prefixo = QStringLiteral("201001%1%2").arg(mes, 2, 10, QChar(u'0')).arg(2016);
        janela->findChild<QPushButton *>(QStringLiteral("btnGeraArq"))->click();
    }

    // The bytes of a file of the run ("Empenhos").
    QByteArray Bytes(const QString &escritor) const
    {
        QFile f(saida + prefixo + escritor + QStringLiteral(".txt"));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << escritor.toStdString();
        return f.readAll();
    }

    // The lines of a file of the run, line ends removed; each checked for its
    // file's width and its line end.
    std::vector<QByteArray> Linhas(const QString &escritor) const
    {
        const QByteArray bytes = Bytes(escritor);
        EXPECT_TRUE(bytes.isEmpty() || bytes.endsWith("\r\n")) << escritor.toStdString();
        std::vector<QByteArray> linhas;
        const int largura = Larguras().at(escritor);
        for (const QByteArray &linha : bytes.split('\n')) {
            if (linha.isEmpty())
                continue;
            EXPECT_EQ(linha.size(), largura + 1) << escritor.toStdString() << ": " << linha.left(40).toStdString();
            linhas.push_back(linha.chopped(1));
        }
        return linhas;
    }

    InstalacaoTeste inst;
    ui::RecordingSeams seams;
    QString banco;
    QString saida;
    QString prefixo;
    QString trabalhoAnterior;
    QStringList entidades;   // of the managing unit 201001
    std::unique_ptr<foundation::Tdm> modulo;
    std::unique_ptr<sagres::TfrmGeraArquivoTXT> janela;
};
