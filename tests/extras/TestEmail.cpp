// The e-mail window and the maker's notice to customers, sending to a real SMTP server on
// loopback and reading back what it received.
#include "TestEmailServidor.h"
#include "app/Frm_bancos.h"
#include "extras/Comunicacao.h"
#include "extras/ConfiguracaoEmail.h"
#include "extras/EnvioEmail.h"
#include "extras/Frm_Email.h"
#include "extras/Frm_EnviaEmailNovaVersao.h"
#include "extras/ListaClientes.h"
#include "platform/Medidas.h"
#include "support/Dialogos.h"
#include "support/MensagensGuionadas.h"
#include "support/PastaTeste.h"
#include "support/RegistoTestes.h"
#include "support/Teclado.h"

#include <QAction>
#include <QApplication>
#include <QCryptographicHash>
#include <QJsonArray>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>

using namespace std::chrono_literals;

namespace {

const QString Sucesso = QStringLiteral("O email foi enviado com sucesso...");
const QString SemEndereco = QStringLiteral("O campo email tel que ser um campo válido...");

QString md5(const QString &caminho)
{
    QFile f(caminho);
    f.open(QIODevice::ReadOnly);
    return QString::fromLatin1(
        QCryptographicHash::hash(f.readAll(), QCryptographicHash::Md5).toHex());
}

void usaServidor(const QString &url)
{
    qputenv(ChavesEmail::VariavelAmbiente, url.toUtf8());
}

// Closes the window when a check inside it failed half-way, so the test ends instead of waiting.
struct FechaNoFim {
    Frm_Email *e;
    ~FechaNoFim()
    {
        if (e && e->isVisible())
            e->reject();
    }
};

QString nomeDoFoco(QWidget *janela)
{
    return janela->focusWidget() ? janela->focusWidget()->objectName() : QString();
}

// Fills the window, clicks `botao` and leaves it as it then is (closed after a success).
void preencheEClica(Frm_Email *e, const QString &endereco, const QString &assunto,
                    const QString &texto, QPushButton *Frm_Email::*botao)
{
    QVERIFY(e);
    e->Txt_Email->clear();
    escreve(e->Txt_Email, endereco);
    e->Txt_Assunto->clear();
    escreve(e->Txt_Assunto, assunto);
    e->Txt_TextoEmail->setPlainText(texto);
    QTest::mouseClick(e->*botao, Qt::LeftButton);
}

} // namespace

class TestEmail : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY2(QFile::exists(QStringLiteral("/usr/bin/python3")), "python3-aiosmtpd is needed");
    }
    void init()
    {
        QSettings().remove(QStringLiteral("Email"));
        EnvioEmail::defineLimite(EnvioEmail::LimitePorOmissao);
    }
    void cleanup()
    {
        QSettings().remove(QStringLiteral("Email"));
        qunsetenv(ChavesEmail::VariavelAmbiente);
    }

    void mensagemChegaComoComposta_data()
    {
        QTest::addColumn<QString>("botao");
        QTest::addColumn<QString>("enderecoEscrito");
        QTest::addColumn<QString>("enderecoEsperado");
        QTest::addColumn<QString>("assunto");
        QTest::addColumn<QString>("texto");
        QTest::newRow("sugestão: endereço aparado, assunto e texto com um espaço no fim")
            << "Label2" << "  cliente@exemplo.pt  " << "cliente@exemplo.pt" << "abc"
            << "abcde";
        QTest::newRow("acentos e várias linhas")
            << "Label2" << "ana.sa@exemplo.pt" << "ana.sa@exemplo.pt" << "  Sugestão  "
            << "Olá,\nas listagens são óptimas.\n";
        QTest::newRow("aviso de novas versões substitui o que estava escrito")
            << "Label4" << ListaClientes::CaixaProduto << ListaClientes::CaixaProduto
            << "QUORVEL - Alerta de novas versões"
            << "Desejo ser avisado das novas versões do programa QUORVEL";
    }
    void mensagemChegaComoComposta()
    {
        QFETCH(QString, botao);
        QFETCH(QString, enderecoEscrito);
        QFETCH(QString, enderecoEsperado);
        QFETCH(QString, assunto);
        QFETCH(QString, texto);
        ServidorTeste::Smtp servidor;
        QVERIFY(servidor.aEscutar());
        usaServidor(servidor.url());
        PastaTeste pasta;
        MensagensGuionadas caixas;
        auto janela = pasta.iniciaPrograma();
        bool fechada = false;
        aoAbrir<Frm_Email>([&](Frm_Email *e) {
            FechaNoFim guarda{e};
            QVERIFY(e);
            QCOMPARE(e->Txt_Email->text(), ListaClientes::CaixaProduto); // the maker's mailbox
            const bool aviso = botao == QLatin1String("Label4");
            preencheEClica(e, enderecoEscrito, aviso ? QStringLiteral("apagado") : assunto,
                           aviso ? QStringLiteral("também apagado") : texto,
                           aviso ? &Frm_Email::Label4 : &Frm_Email::Label2);
            fechada = !e->isVisible();
        });
        janela->Mnu_EnviarEmail->trigger();
        QVERIFY(fechada);
        QCOMPARE(caixas.textos(), QStringList{Sucesso});
        QVERIFY(!QGuiApplication::overrideCursor());

        const auto recebidas = servidor.mensagens();
        QCOMPARE(recebidas.size(), 1);
        const QJsonObject m = recebidas.first();
        QCOMPARE(m[QStringLiteral("para")].toArray(), QJsonArray{enderecoEsperado});
        QCOMPARE(m[QStringLiteral("cabecalhoPara")].toString(), enderecoEsperado);
        QCOMPARE(m[QStringLiteral("de")].toString(), QStringLiteral("quorvel@localhost"));
        QCOMPARE(m[QStringLiteral("assunto")].toString(), assunto.trimmed() + QLatin1Char(' '));
        const QJsonArray partes = m[QStringLiteral("partes")].toArray();
        QCOMPARE(partes.size(), 2);
        QCOMPARE(partes[0][QStringLiteral("tipo")].toString(), QStringLiteral("text/plain"));
        QString corpo = partes[0][QStringLiteral("texto")].toString();
        corpo.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        QCOMPARE(corpo, texto + QLatin1Char(' '));
        // The picture follows the text, whole.
        QCOMPARE(partes[1][QStringLiteral("nome")].toString(), QStringLiteral("quorvel.bmp"));
        QCOMPARE(partes[1][QStringLiteral("md5")].toString(),
                 md5(pasta.caminho(QStringLiteral("quorvel.bmp"))));
    }

    void enderecoVazioNaoEnvia_data()
    {
        QTest::addColumn<bool>("aviso");
        QTest::newRow("Enviar Email / sugestão") << false;
        QTest::newRow("Quero ser avisado das novas versões") << true;
    }
    void enderecoVazioNaoEnvia()
    {
        QFETCH(bool, aviso);
        ServidorTeste::Smtp servidor;
        usaServidor(servidor.url());
        PastaTeste pasta;
        MensagensGuionadas caixas;
        auto janela = pasta.iniciaPrograma();
        bool aberta = false, focoNoEndereco = false;
        aoAbrir<Frm_Email>([&](Frm_Email *e) {
            FechaNoFim guarda{e};
            preencheEClica(e, QStringLiteral("   "), QStringLiteral("abc"), QStringLiteral("x"),
                           aviso ? &Frm_Email::Label4 : &Frm_Email::Label2);
            aberta = e->isVisible();
            focoNoEndereco = e->focusWidget() == e->Txt_Email;
            QTest::mouseClick(e->Label3, Qt::LeftButton);
        });
        janela->Mnu_EnviarEmail->trigger();
        QVERIFY(aberta);
        QVERIFY(focoNoEndereco);
        QCOMPARE(caixas.textos(), QStringList{SemEndereco});
        QCOMPARE(servidor.mensagens().size(), 0);
    }

    void enterPassaAoCampoSeguinte()
    {
        PastaTeste pasta;
        auto janela = pasta.iniciaPrograma();
        QString focoDepoisEndereco, focoDepoisAssunto, endereco, assunto;
        QPoint posicao;
        aoAbrir<Frm_Email>([&](Frm_Email *e) {
            FechaNoFim guarda{e};
            QCOMPARE(e->focusWidget(), e->Txt_Email);
            QTest::keyClick(e->Txt_Email, Qt::Key_Return);
            focoDepoisEndereco = nomeDoFoco(e);
            endereco = e->Txt_Email->text();
            escreve(e->Txt_Assunto, QStringLiteral("abc"));
            QTest::keyClick(e->Txt_Assunto, Qt::Key_Enter);
            focoDepoisAssunto = nomeDoFoco(e);
            assunto = e->Txt_Assunto->text();
            posicao = e->pos() - janela->geometry().topLeft();
            QTest::mouseClick(e->Label3, Qt::LeftButton);
        });
        janela->Mnu_EnviarEmail->trigger();
        QCOMPARE(endereco, ListaClientes::CaixaProduto); // nothing inserted
        QCOMPARE(assunto, QStringLiteral("abc"));
        QCOMPARE(focoDepoisEndereco, QStringLiteral("Txt_Assunto"));
        QCOMPARE(focoDepoisAssunto, QStringLiteral("Txt_TextoEmail"));
        QCOMPARE(posicao, QPoint(twips(1200), twips(1150)));
    }

    // Every failure is told with its reason, the success message never shows, the pointer
    // comes back and the window keeps what was typed.
    void falhaDizPorque_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QStringList>("esperado");
        QTest::newRow("entrega recusada")
            << "recusa"
            << QStringList{"O email não foi enviado: o servidor de email smtp://127.0.0.1:",
                           "recusou a mensagem.",
                           "Resposta do servidor: 550 5.1.1 Caixa de correio inexistente"};
        QTest::newRow("servidor que não responde")
            << "mudo"
            << QStringList{"O email não foi enviado: o servidor de email",
                           "não respondeu em 2 segundos."};
        QTest::newRow("servidor desligado")
            << "desligado"
            << QStringList{"O email não foi enviado: não foi possível ligar ao servidor de email"};
        QTest::newRow("imagem em falta")
            << "semImagem"
            << QStringList{"O email não foi enviado: o ficheiro a anexar não existe ou não pode "
                           "ser lido:\r",
                           "quorvel.bmp"};
        QTest::newRow("remetente com mudança de linha nas definições")
            << "remetente"
            << QStringList{"O email não foi enviado: o remetente \"loja@exemplo.pt  Bcc: "
                           "todos@exemplo.pt\" não é um endereço de email válido"};
        QTest::newRow("endereço com espaço no meio")
            << "endereco"
            << QStringList{"O email não foi enviado: o endereço \"ana sa@exemplo.pt\" não é um "
                           "endereço de email válido."};
    }
    void falhaDizPorque()
    {
        QFETCH(QString, caso);
        QFETCH(QStringList, esperado);
        ServidorTeste::Smtp servidor(caso == QLatin1String("recusa")
                                         ? QStringLiteral("550 5.1.1 Caixa de correio inexistente")
                                         : QString());
        ServidorTeste::Mudo mudo;
        if (caso == QLatin1String("mudo")) {
            EnvioEmail::defineLimite(2000ms);
            usaServidor(mudo.url());
        } else if (caso == QLatin1String("desligado")) {
            usaServidor(QStringLiteral("smtp://127.0.0.1:%1").arg(ServidorTeste::portaLivre()));
        } else {
            usaServidor(servidor.url());
        }
        if (caso == QLatin1String("remetente"))
            QSettings().setValue(ChavesEmail::Remetente,
                                 QStringLiteral("loja@exemplo.pt\r\nBcc: todos@exemplo.pt"));
        PastaTeste pasta;
        if (caso == QLatin1String("semImagem"))
            QVERIFY(QFile::remove(pasta.caminho(QStringLiteral("quorvel.bmp"))));
        const QString endereco = caso == QLatin1String("endereco")
                                     ? QStringLiteral("ana sa@exemplo.pt")
                                     : QStringLiteral("cliente@exemplo.pt");
        MensagensGuionadas caixas;
        auto janela = pasta.iniciaPrograma();
        bool aberta = false;
        QString assunto;
        aoAbrir<Frm_Email>([&](Frm_Email *e) {
            FechaNoFim guarda{e};
            preencheEClica(e, endereco, QStringLiteral("abc"), QStringLiteral("abcde"),
                           &Frm_Email::Label2);
            aberta = e->isVisible();
            assunto = e->Txt_Assunto->text();
            QTest::mouseClick(e->Label3, Qt::LeftButton);
        });
        QElapsedTimer relogio;
        relogio.start();
        janela->Mnu_EnviarEmail->trigger();
        QVERIFY(relogio.elapsed() < 15000);
        QVERIFY(aberta);
        QCOMPARE(assunto, QStringLiteral("abc"));
        QVERIFY(!QGuiApplication::overrideCursor());
        QCOMPARE(caixas.caixas.size(), 1);
        const QString texto = caixas.caixas.first().texto;
        for (const QString &parte : esperado)
            QVERIFY2(texto.contains(parte), qPrintable(texto));
        QCOMPARE(servidor.mensagens().size(), 0);
    }

    // The password goes to the server only: no message shows it, not even one written into
    // the server's address.
    void passwordNuncaMostrada()
    {
        ServidorTeste::Smtp servidor;
        PastaTeste pasta;
        MensagensGuionadas caixas;
        {
            QSettings definicoes;
            definicoes.setValue(ChavesEmail::Utilizador, QStringLiteral("joao@exemplo.pt"));
            definicoes.setValue(ChavesEmail::Password, QStringLiteral("Segredo#1"));
        }
        auto janela = pasta.iniciaPrograma();
        const QString fechado =
            QStringLiteral("smtp://joao:Segredo%231@127.0.0.1:%1").arg(ServidorTeste::portaLivre());
        for (const QString &url : {servidor.url(), fechado}) {
            usaServidor(url);
            aoAbrir<Frm_Email>([&](Frm_Email *e) {
                FechaNoFim guarda{e};
                preencheEClica(e, QStringLiteral("a@b.pt"), QStringLiteral("abc"),
                               QStringLiteral("abcde"), &Frm_Email::Label2);
                QTest::mouseClick(e->Label3, Qt::LeftButton);
            });
            janela->Mnu_EnviarEmail->trigger();
        }
        QCOMPARE(caixas.caixas.size(), 2);
        // A server without a secure connection is never given the password.
        QVERIFY2(caixas.caixas[0].texto.contains(QStringLiteral("não oferece uma ligação segura")),
                 qPrintable(caixas.caixas[0].texto));
        for (const auto &c : caixas.caixas) {
            QVERIFY2(!c.texto.contains(QStringLiteral("Segredo")), qPrintable(c.texto));
            QVERIFY2(!c.texto.contains(QStringLiteral("Segredo%231")), qPrintable(c.texto));
        }
        QCOMPARE(servidor.mensagens().size(), 0);
    }

    void configuracao_data()
    {
        QTest::addColumn<QString>("ambiente");
        QTest::addColumn<QStringList>("definicoes"); // servidor, utilizador, remetente
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("remetente");
        QTest::newRow("nada definido") << "" << QStringList{"", "", ""}
                                       << "smtp://localhost:25" << "quorvel@localhost";
        QTest::newRow("definições do utilizador")
            << "" << QStringList{"smtps://mail.exemplo.pt:465", "joao@exemplo.pt", ""}
            << "smtps://mail.exemplo.pt:465" << "joao@exemplo.pt";
        QTest::newRow("o ambiente vence as definições")
            << "smtp://127.0.0.1:2525"
            << QStringList{"smtps://mail.exemplo.pt:465", "joao", "loja@exemplo.pt"}
            << "smtp://127.0.0.1:2525" << "loja@exemplo.pt";
        QTest::newRow("servidor pelo nome, segurança e porta por omissão")
            << "" << QStringList{"mail.exemplo.pt", "joao", ""} << "smtp://mail.exemplo.pt:587"
            << "quorvel@localhost";
    }
    void configuracao()
    {
        QFETCH(QString, ambiente);
        QFETCH(QStringList, definicoes);
        QFETCH(QString, url);
        QFETCH(QString, remetente);
        QTemporaryDir dir;
        QSettings s(dir.filePath(QStringLiteral("q.ini")), QSettings::IniFormat);
        const QString chaves[] = {ChavesEmail::Servidor, ChavesEmail::Utilizador,
                                  ChavesEmail::Remetente};
        for (int i = 0; i < 3; ++i)
            if (!definicoes[i].isEmpty())
                s.setValue(chaves[i], definicoes[i]);
        const ConfiguracaoEmail c = ConfiguracaoEmail::de(s, ambiente);
        QCOMPARE(c.url, url);
        QCOMPARE(c.remetenteEfectivo(), remetente);
    }

    void avisoDeNovaVersaoATodosOsClientes()
    {
        ServidorTeste::Smtp servidor;
        usaServidor(servidor.url());
        PastaTeste pasta;
        MensagensGuionadas caixas;
        auto janela = pasta.iniciaPrograma();
        auto *frame = janela->findChild<Frm_EnviaEmailNovaVersao *>(
            QStringLiteral("Frm_EnviaEmailNovaVersao"));
        QVERIFY(frame);
        QVERIFY(!frame->isVisible());
        janela->Mnu_MestreEnviaEmails->trigger();
        QVERIFY(frame->isVisible());
        QCOMPARE(frame->pos(), QPoint(twips(1440), twips(240)));
        QTest::mouseClick(frame->Command1, Qt::LeftButton);
        QVERIFY(!frame->isVisible());
        QCOMPARE(servidor.mensagens().size(), 0);

        janela->Mnu_MestreEnviaEmails->trigger();
        frame->Txt_TextoEmail->setPlainText(QStringLiteral("Nova versão 1.7 disponível."));
        QTest::mouseClick(frame->CommandButton1, Qt::LeftButton);
        QCOMPARE(caixas.caixas.size(), 0); // nothing between or after the messages
        const auto recebidas = servidor.mensagens();
        const QStringList lista = ListaClientes::enderecos();
        QCOMPARE(lista.size(), 23);
        QCOMPARE(QSet<QString>(lista.begin(), lista.end()).size(), 22);
        QVERIFY(lista.contains(ListaClientes::CaixaProduto));
        QCOMPARE(recebidas.size(), lista.size());
        for (qsizetype i = 0; i < lista.size(); ++i) {
            QCOMPARE(recebidas[i][QStringLiteral("para")].toArray(), QJsonArray{lista[i]});
            QCOMPARE(recebidas[i][QStringLiteral("assunto")].toString(),
                     QStringLiteral("QUORVEL - nova actualização do programa. "));
            QCOMPARE(recebidas[i][QStringLiteral("partes")][0][QStringLiteral("texto")].toString(),
                     QStringLiteral("Nova versão 1.7 disponível. "));
        }
    }

    void avisoComServidorDesligadoParaELogoDiz()
    {
        usaServidor(QStringLiteral("smtp://127.0.0.1:%1").arg(ServidorTeste::portaLivre()));
        PastaTeste pasta;
        MensagensGuionadas caixas;
        auto janela = pasta.iniciaPrograma();
        janela->Mnu_MestreEnviaEmails->trigger();
        auto *frame = janela->findChild<Frm_EnviaEmailNovaVersao *>();
        QTest::mouseClick(frame->CommandButton1, Qt::LeftButton);
        QCOMPARE(caixas.caixas.size(), 1);
        QVERIFY2(caixas.caixas[0].texto.startsWith(
                     QStringLiteral("Nem todos os avisos foram enviados.\r\r23 endereços ficaram "
                                    "por avisar:\rO email não foi enviado: não foi possível "
                                    "ligar")),
                 qPrintable(caixas.caixas[0].texto));
        QVERIFY(!QGuiApplication::overrideCursor());
    }
};

QUORVEL_TESTE(TestEmail)
#include "TestEmail.moc"
