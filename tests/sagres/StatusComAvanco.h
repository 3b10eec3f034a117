#pragma once

#include "sagres/StatusSagres.h"

#include <functional>
#include <optional>
#include <utility>

// The window's status list, passed through, with a hook called after each
// row it advances: the tests act there while the day-book is being numbered
// (a click on "Cancelar", a kill).
class StatusComAvanco : public sagres::SaidaStatus
{
public:
    StatusComAvanco(sagres::SaidaStatus &janela, std::function<void(int avancadas)> aoAvancar)
        : m_janela(janela), m_aoAvancar(std::move(aoAvancar))
    {
    }
    void novoArquivo(const QString &arq) override { m_janela.novoArquivo(arq); }
    void estadoArquivo(sagres::StatusArquivo e, const std::optional<sagres::ColunasStatus> &c) override
    {
        m_janela.estadoArquivo(e, c);
    }
    void legenda(const QString &texto) override { m_janela.legenda(texto); }
    void iniciaLinhas(int total) override { m_janela.iniciaLinhas(total); }
    void avancaLinha() override
    {
        m_janela.avancaLinha();
        m_aoAvancar(++m_avancadas);
    }
    void avancaArquivo() override { m_janela.avancaArquivo(); }
    void processaMensagens() override { m_janela.processaMensagens(); }

private:
    sagres::SaidaStatus &m_janela;
    std::function<void(int)> m_aoAvancar;
    int m_avancadas = 0;
};
