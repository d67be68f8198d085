// "Imprimir Estado de Cuenta" of the customer's debt window: the question, the
// phone read before the printer set-up dialog, the letterhead from the
// settings at each print, and no confirmation after a cancel or a failure.
#include "data/ModConexion.h"
#include "data/Settings.h"
#include "platform/Clock.h"
#include "platform/GridSource.h"
#include "platform/PrinterDialog.h"
#include "platform/RecordingPrinter.h"
#include "platform/Regional.h"
#include "receivables/ModEstadoCuenta.h"
#include "receivables/frmDeudaCliente.h"
#include "support/WindowDatabaseTest.h"

#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace platform;

namespace {

// A set-up dialog that notes whether the server connection was open while it showed.
class DialogoEspia : public PrinterDialogService {
public:
    // Returned by showPrinterSetup; set to false to act as a cancelled printer set-up dialog.
    bool confirmar = true;
    // Counts how many times the dialog is shown, so a test can expect exactly one showing, or none
    // after a No.
    int mostrado = 0;
    // Records whether conexion().conn was non-null while the dialog was up; the tests expect
    // false, meaning the phone lookup had released its connection before the dialog appeared.
    bool conexionAbierta = false;
    bool showPrinterSetup() override
    {
        ++mostrado;
        conexionAbierta = conexion().conn != nullptr;
        return confirmar;
    }
};

// Fixture: the spy dialog, a clock fixed at 14/12/2026 09:00, default regional formats, a
// letterhead settings file with a 40x40 logo, one-header grids for instalments, vouchers and
// payments, and customer 12 with only a landline.
class LetterheadStatement : public WindowDatabaseTest {
protected:
    QTemporaryDir dir;
    ScopedRecordingPrinter printer;
    std::shared_ptr<DialogoEspia> dialogo = std::make_shared<DialogoEspia>();
    std::shared_ptr<PrinterDialogService> dialogoPrevio;
    std::function<QDateTime()> relojPrevio;
    TextGrid cuotas, vales, pagos;

    void SetUp() override
    {
        WindowDatabaseTest::SetUp();
        // install hands back the service it replaces. It is kept in dialogoPrevio so TearDown can
        // put it back, and the clock on the next line is handled the same way.
        dialogoPrevio = PrinterDialogService::install(dialogo);
        relojPrevio = installClock([] { return QDateTime(QDate(2026, 12, 14), QTime(9, 0)); });
        Regional::instance().setFormats(RegionalFormats{});
        // The settings only hold the logo's path. The image is written just after this call, and
        // it only has to exist by the time of printing.
        membrete(QStringLiteral("Rambla 1"), dir.filePath(QStringLiteral("logo.png")));
        QImage logo(40, 40, QImage::Format_RGB32);
        logo.fill(Qt::blue);
        logo.save(dir.filePath(QStringLiteral("logo.png")));
        cuotas.addRow({"Fecha", "Monto", "Moneda"});
        cuotas.addRow({"10/01/2027", "150", "U$S"});
        vales.addRow({"Fecha", "Monto", "Moneda"});
        pagos.addRow({"F. Pago", "Cliente", "Nombre", "F. Doc.", "Monto", "Moneda", "Tipo"});
        // Celular is NULL and Telefono is set, so the printed "Tel:" is expected to show "2601
        // 2345".
        db->exec("INSERT INTO Clientes SET Ident = 12, Nombre = 'Ana', Celular = NULL, Telefono = '2601 2345', Activo = 1");
    }
    void TearDown() override
    {
        // Restores the clock, the dialog and the settings path, so later tests do not inherit this
        // fixture's fakes.
        installClock(relojPrevio);
        PrinterDialogService::install(dialogoPrevio);
        data::setSettingsFilePath(QString());
        WindowDatabaseTest::TearDown();
    }
    // Writes a complete letterhead into a new settings file and makes it the current one, so the
    // next print picks up these values.
    void membrete(const QString& direccion, const QString& logo)
    {
        data::Settings s = data::defaultSettings();
        s.letterhead.logo = logo;
        s.letterhead.address = direccion;
        s.letterhead.phone = QStringLiteral("2600 0000");
        s.letterhead.email = QStringLiteral("ventas@example.com");
        s.letterhead.instagram = QStringLiteral("dravona");
        // Each call writes a newly numbered file (1 on the first call, 2 on the second), so the
        // second letterhead is a new settings file rather than an overwrite.
        const QString conf = dir.filePath(QStringLiteral("Dravona-%1.conf").arg(++archivos));
        data::saveSettings(s, conf);
        data::setSettingsFilePath(conf);
    }
    // The grid members are handed out as pointers into this fixture. The returned data is usable
    // only while the fixture exists.
    DatosEstadoCuenta datos()
    {
        DatosEstadoCuenta d;
        d.nombre = QStringLiteral("Ana");
        d.vehiculo = QStringLiteral("Fiat Uno");
        d.deudaDolares = QStringLiteral("150,00");
        d.pagosDolares = QStringLiteral("0,00");
        d.deudaPesos = QStringLiteral("0,00");
        d.pagosPesos = QStringLiteral("0,00");
        d.cuotas = &cuotas;
        d.vales = &vales;
        d.pagos = &pagos;
        return d;
    }
    // Counter behind the numbered settings file names; membrete increments it before use.
    int archivos = 0;
};

// Full run: the question, one dialog shown while no connection is open, one document whose page 1
// has the upper-cased name with the phone and the address, and the logo as the first drawing
// operation.
TEST_F(LetterheadStatement, PrintsWithThePhoneLookedUpBeforeTheDialogAndTheLetterheadOfTheSettings)
{
    ImprimirEstadoCuentaCliente(QStringLiteral("12"), datos());
    EXPECT_EQ(messages->texts(), (QStringList{"Desea imprimier el Estado de Cuenta del Cliente",
                                              QString::fromUtf8("El estado de cuenta se imprimió con éxito")}));
    EXPECT_EQ(dialogo->mostrado, 1);
    EXPECT_FALSE(dialogo->conexionAbierta);
    ASSERT_EQ(printer->documents().size(), 1u);
    const PrintDocument& doc = printer->last();
    EXPECT_TRUE(doc.pageTexts(1).contains("Cliente: ANA      Tel: 2601 2345"));
    EXPECT_TRUE(doc.pageTexts(1).contains("Rambla 1"));
    EXPECT_EQ(doc.ops[0].kind, PrintOp::Kind::Picture);

    // The settings are read again at the next print.
    membrete(QStringLiteral("Bulevar 2"), dir.filePath(QStringLiteral("no-hay.png")));
    // The second letterhead names a logo that was never written. The document is expected to carry
    // the new address and to start with something other than a picture.
    ImprimirEstadoCuentaCliente(QStringLiteral("12"), datos());
    ASSERT_EQ(printer->documents().size(), 2u);
    EXPECT_TRUE(printer->last().pageTexts(1).contains("Bulevar 2"));
    EXPECT_NE(printer->last().ops[0].kind, PrintOp::Kind::Picture);
}

TEST_F(LetterheadStatement, NothingIsPrintedWithoutACustomerAnAnswerOrAPrinter)
{
    // No customer shown: not even the question.
    ImprimirEstadoCuentaCliente(QString(), datos());
    // An empty customer id stops before the question is asked, so no message is recorded.
    EXPECT_TRUE(messages->texts().isEmpty());

    // Answering No to the question is expected to end the run before the set-up dialog is shown.
    messages->answerNext(MsgAnswer::No);
    ImprimirEstadoCuentaCliente(QStringLiteral("12"), datos());
    EXPECT_EQ(dialogo->mostrado, 0);

    // A cancelled set-up dialog cancels the statement.
    messages->clear();
    dialogo->confirmar = false;
    ImprimirEstadoCuentaCliente(QStringLiteral("12"), datos());
    // A cancelled dialog leaves only the question: no success text and no document.
    EXPECT_EQ(messages->texts(), QStringList{"Desea imprimier el Estado de Cuenta del Cliente"});
    EXPECT_TRUE(printer->documents().empty());

    // A printer failure is reported and gets no confirmation.
    messages->clear();
    dialogo->confirmar = true;
    // failNext makes the next print fail with the given text. The expected records are the
    // question and then a Critical error, with no document kept.
    printer->failNext(QStringLiteral("sin papel"));
    ImprimirEstadoCuentaCliente(QStringLiteral("12"), datos());
    ASSERT_EQ(messages->records().size(), 2u);
    EXPECT_EQ(messages->records()[1].icon, MsgIcon::Critical);
    EXPECT_TRUE(printer->documents().empty());
}

TEST_F(LetterheadStatement, TheDebtWindowsButtonPrintsWhatTheWindowShowsInBothCurrencies)
{
    // Dollar debt is the 500 instalment plus the 300.5 voucher, which gives 800,50. Peso debt is
    // the 1000 instalment. The 100 peso payment appears as Total Pagos ($).
    db->exec("INSERT INTO Cuotas SET Cliente = '12', Nombre = 'Ana', Monto = 500, Vencimiento = '2027-01-15',"
             " Pago = 0, Moneda = 'U$S'");
    db->exec("INSERT INTO Cuotas SET Cliente = '12', Nombre = 'Ana', Monto = 1000, Vencimiento = '2027-02-10',"
             " Pago = 0, Moneda = '$'");
    db->exec("INSERT INTO Vales SET Cliente = '12', Nombre = 'Ana', Monto = 300.5, Vencimiento = '2027-01-20',"
             " Pago = 0, Moneda = 'U$S'");
    db->exec("INSERT INTO PagosCliente SET FechaPago = '2026-11-01', IdCliente = '12', Nombre = 'Ana',"
             " FechaCuota = '2026-11-15', Monto = 100, Moneda = '$', Tipo = 'VALE'");
    // The action runs once the debt window is shown modally. Command4 is expected to be enabled on
    // opening, and clicking it starts the print.
    modal->then<frmDeudaCliente>([](frmDeudaCliente& f) {
        EXPECT_TRUE(f.Command4->isEnabled());
        f.Command4->click();
    });
    AbrirDeudaCliente("12", "Ana", "Fiat - Uno");
    EXPECT_EQ(messages->texts(), (QStringList{"Desea imprimier el Estado de Cuenta del Cliente",
                                              QString::fromUtf8("El estado de cuenta se imprimió con éxito")}));
    ASSERT_EQ(printer->documents().size(), 1u);
    // mid(1, 11) skips the first line of page 1. The date comes from the fixed clock, and the name
    // and vehicle are expected upper-cased, with "Fiat - Uno" becoming "FIAT - UNO".
    EXPECT_EQ(printer->last().pageLines(1).mid(1, 11),
              (QStringList{"Fecha: 14/12/2026", "Cliente: ANA      Tel: 2601 2345", QString::fromUtf8("Vehículo: FIAT - UNO"),
                           "Total Deuda (U$S): 800,50", "Total Deuda ($): 1000,00",
                           "Cuotas Adeudadas Vales Adeudados",
                           "Fecha:   15/01/2027 Monto:   500 U$S Fecha:   20/01/2027 Monto:   300,5 U$S",
                           "Fecha:   10/02/2027 Monto:   1000 $", "Total Pagos (U$S): 0,00",
                           "Total Pagos ($): 100,00", "Pagos Realizados"}));
}

} // namespace
