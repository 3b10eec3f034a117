/*
 * Tests ArquivoTXT and the helpers around generated files. ArquivoTXT writes Windows-1252 with
 * CRLF, puts '?' for characters it cannot or must not carry, truncates the file as soon as it is
 * constructed, and flushes on destruction. ContaLinhas and LeConteudo count lines, TamanhoKb
 * formats sizes, and ESCREVE_ESTATUS turns a file state into status events. Disk failures surface
 * as ErroSagres whose text gives the path and the system's reason.
 */
#include "ContextoTeste.h"
#include "StatusGravado.h"

#include "sagres/ArquivoTXT.h"
#include "sagres/ErroSagres.h"
#include "sagres/StatusSagres.h"

#include "platform/fb/Codec.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

using namespace sagres;
using namespace Qt::Literals::StringLiterals;

namespace {

class ArquivosTXT : public ::testing::Test
{
protected:
    // Joins the name into the temporary folder, which is removed with the fixture.
    QString Caminho(const QString &nome) const { return m_dir.filePath(nome); }
    void Grava(const QString &nome, const QByteArray &bytes) const { GravaArquivo(Caminho(nome), bytes); }
    QByteArray Le(const QString &nome) const { return LeArquivo(Caminho(nome)); }

    QTemporaryDir m_dir;
};

TEST_F(ArquivosTXT, Windows1252ComCrLf)
{
    ArquivoTXT txt(Caminho(u"a.txt"_s));
    txt.escreveLinha(u"Ação €"_s);
    // Each character with no Windows-1252 byte becomes one '?' (3F), and the space between them
    // stays.
    txt.escreveLinha(u"Ω ā"_s);   // outside Windows-1252
    // An empty string still yields a CRLF line.
    txt.escreveLinha(QString());
    txt.fecha();
    EXPECT_EQ(Le(u"a.txt"_s).toHex(' ').toUpper(),
              QByteArray("41 E7 E3 6F 20 80 0D 0A 3F 20 3F 0D 0A 0D 0A"));
}

// The five bytes Windows-1252 leaves undefined come from the host as their own
// control codes; the court's file never carries them, nor any other control
// code of that block, while the database keeps them (a value read and saved
// back is unchanged).
TEST_F(ArquivosTXT, BytesIndefinidosDoWindows1252ViramInterrogacao)
{
    const QByteArray doBanco("\x81\x8D\x8F\x90\x9D", 5);
    // Decoding then encoding returns the same five bytes, so values read from the database survive
    // a round trip.
    const QString texto = fb::win1252::decode(doBanco);
    EXPECT_EQ(fb::win1252::encode(texto), doBanco);

    ArquivoTXT txt(Caminho(u"a.txt"_s));
    // All seven control code points (the five decoded ones, U+0080 and U+009F) become '?'. The two
    // printable characters that Windows-1252 puts at 0x82 and 0x9F keep those bytes.
    txt.escreveLinha(u"A"_s + texto + QChar(0x80) + QChar(0x9F) + u"\u201A\u0178"_s);
    txt.fecha();
    EXPECT_EQ(Le(u"a.txt"_s).toHex(' ').toUpper(),
              QByteArray("41 3F 3F 3F 3F 3F 3F 3F 82 9F 0D 0A"));
}

TEST_F(ArquivosTXT, RecriaOArquivoESemLinhasDeixaUmArquivoVazio)
{
    Grava(u"b.txt"_s, "linhas da geracao anterior\r\n");
    {
        ArquivoTXT txt(Caminho(u"b.txt"_s));
        // The constructor already truncated the old content, before any line is written.
        EXPECT_EQ(QFileInfo(Caminho(u"b.txt"_s)).size(), 0);
        txt.fecha();
    }
    EXPECT_TRUE(QFileInfo::exists(Caminho(u"b.txt"_s)));
    EXPECT_EQ(Le(u"b.txt"_s), QByteArray());
}

TEST_F(ArquivosTXT, ArquivoGrandePassaInteiroPeloBuffer)
{
    // Each line is 637 characters plus CRLF, so 500 lines make 500 × 639 = 319500 bytes. No
    // fecha() is called, so the destructor must flush.
    const QString linha = QString(637, u'9');
    {
        ArquivoTXT txt(Caminho(u"c.txt"_s));
        for (int i = 0; i < 500; ++i)
            txt.escreveLinha(linha);
    }   // the destructor writes what is still buffered
    EXPECT_EQ(QFileInfo(Caminho(u"c.txt"_s)).size(), 500 * 639);
    EXPECT_EQ(ContaLinhas(Caminho(u"c.txt"_s)), 500);
}

TEST_F(ArquivosTXT, FalhasDoDiscoDizemOArquivo)
{
    // A folder in the file's place cannot be deleted like a file.
    QDir(m_dir.path()).mkpath(u"ocupado.txt/dentro"_s);
    // Each says why, in the system's own words.
    const struct { QString caminho, inicio; int motivo; } casos[] = {
        {Caminho(u"ocupado.txt"_s), u"Não foi possível apagar o arquivo"_s, EISDIR},
        {Caminho(u"nao-existe/d.txt"_s), u"Não foi possível criar o arquivo"_s, ENOENT},
    };
    for (const auto &c : casos) {
        try {
            // Construction itself fails: a folder standing at the path cannot be removed (EISDIR),
            // and a missing parent folder cannot be created in (ENOENT).
            ArquivoTXT txt(c.caminho);
            ADD_FAILURE() << c.caminho.toStdString();
        } catch (const ErroSagres &e) {
            EXPECT_TRUE(e.text().startsWith(c.inicio)) << e.text().toStdString();
            EXPECT_TRUE(e.text().contains(u'"' + QDir::toNativeSeparators(c.caminho) + u'"')) << e.text().toStdString();
            // The message ends with ": ", the strerror text, a period and then "\r".
            EXPECT_TRUE(e.text().contains(u": "_s + QString::fromLocal8Bit(std::strerror(c.motivo)) + u".\r"_s))
                << e.text().toStdString();
        }
    }
}

TEST_F(ArquivosTXT, ContaLinhas)
{
    // A last line without CRLF still counts as one, and "\r\n\r\n" counts as two lines, not three.
    const struct { QByteArray bytes; int linhas; } casos[] = {
        {"", 0}, {"a\r\n", 1}, {"a\r\nb", 2}, {"a\r\nb\r\n", 2}, {"\r\n\r\n", 2}, {"x", 1},
        // A line end split between two blocks of the reading.
        {QByteArray(65535, 'x') + "\r\nb", 2},
    };
    for (const auto &c : casos) {
        Grava(u"n.txt"_s, c.bytes);
        EXPECT_EQ(ContaLinhas(Caminho(u"n.txt"_s)), c.linhas) << c.bytes.left(8).toStdString();
        const ConteudoArquivo conteudo = LeConteudo(Caminho(u"n.txt"_s));
        EXPECT_EQ(conteudo.linhas, c.linhas);
        // LeConteudo reports the byte count alongside the line count.
        EXPECT_EQ(conteudo.bytes, c.bytes.size());
    }
    EXPECT_THROW(ContaLinhas(Caminho(u"falta.txt"_s)), ErroSagres);
    EXPECT_THROW(LeConteudo(Caminho(u"falta.txt"_s)), ErroSagres);
}

TEST(StatusSagres, TamanhoEmKbSemZerosAoFim)
{
    // Bytes are divided by 1024, rounded to two decimals and trailing zeros dropped. For example,
    // 12800/1024 = 12.5 gives "12,5"; 6/1024 ≈ 0.0059 gives "0,01"; 5/1024 ≈ 0.0049 gives "0";
    // 1023/1024 ≈ 0.999 gives "1".
    const struct { qint64 bytes; QChar separador; QString texto; } casos[] = {
        {10240, u',', u"10 Kb"_s},
        {12800, u',', u"12,5 Kb"_s},
        {12800, u'.', u"12.5 Kb"_s},
        {0, u',', u"0 Kb"_s},
        {5, u',', u"0 Kb"_s},
        {6, u',', u"0,01 Kb"_s},
        {1023, u',', u"1 Kb"_s},
        {1030, u',', u"1,01 Kb"_s},
        {3 * 1024 * 1024, u',', u"3072 Kb"_s},
    };
    for (const auto &c : casos)
        EXPECT_EQ(TamanhoKb(c.bytes, c.separador), c.texto) << c.bytes;
}

TEST_F(ArquivosTXT, EscreveEstatusConfereAsLinhasDoArquivo)
{
    ContextoExecucao ctx = ContextoMarco2014(m_dir.path());
    const QString arq = ctx.PREFIXO + u"Teste.txt"_s;
    StatusGravado status;

    // Being filled produces only the "novo" event; state 3 follows for no information.
    ESCREVE_ESTATUS(ctx, status, arq, StatusArquivo::SendoPreenchido);
    ESCREVE_ESTATUS(ctx, status, arq, StatusArquivo::NenhumaInformacao);
    Grava(arq, "");
    // Failed checks on a file without lines show the error: the log says why
    // it is empty, and the list must lead the user there.
    ESCREVE_ESTATUS(ctx, status, arq, StatusArquivo::DadosIncorretos);
    // 12796 bytes plus two CRLFs make exactly 12800 bytes and two lines, so the size column reads
    // "12,5 Kb".
    Grava(arq, QByteArray(12800 - 4, 'x') + "\r\n\r\n");
    ESCREVE_ESTATUS(ctx, status, arq, StatusArquivo::GeradoComSucesso);

    EXPECT_EQ(status.eventos, (std::vector<std::string>{"novo 201009032014Teste.txt", "estado 3", "estado 0",
                                                         "estado 1 com colunas"}));
    ASSERT_TRUE(status.colunas);
    EXPECT_EQ(*status.colunas, (ColunasStatus{u"2"_s, u"02/04/2014"_s, u"12,5 Kb"_s,
                                              QDir::toNativeSeparators(Caminho(arq))}));

    QFile::remove(Caminho(arq));
    // Success needs the file to count its lines, so a missing file throws.
    EXPECT_THROW(ESCREVE_ESTATUS(ctx, status, arq, StatusArquivo::GeradoComSucesso), ErroSagres);
}

} // namespace
