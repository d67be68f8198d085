// The listing window steps on a small window of its own: a grid of five design
// rows over the instalments, a count and a total box, one action button, and a
// button that opens a child window modally.

#include "data/Listado.h"
#include "data/ModConexion.h"
#include "deals/Detalles.h"
#include "platform/Appearance.h"
#include "platform/FlexGrid.h"
#include "platform/Form.h"
#include "platform/Listing.h"
#include "platform/Regional.h"
#include "support/WindowDatabaseTest.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

using namespace platform;

namespace {

// Shown modally over the list window, so the list is activated again when it closes.
class frmHijaPrueba : public Form {
protected:
    void build() override { setClientSize(3000, 1500); }
};

// The refill policy R decides whether activation calls Llenar every time, only the first time or
// never.
template <Refill R>
class frmListaPrueba : public Form {
public:
    // Three columns with their widths and five design rows: the header plus four empty rows.
    frmListaPrueba()
        : listado({{"Cliente", 1000}, {"Nombre", 3000}, {"Monto", 1200}}, 5, R)
    {
    }

    QPointer<FlexGrid> MSFlexGrid1;
    QPointer<QLineEdit> txtCantidad;
    QPointer<QLineEdit> txtTotal;
    QPointer<QPushButton> cmdDetalles;
    QPointer<QPushButton> cmdHija;
    Listing listado;
    // Counts Llenar calls, so a test can tell whether an activation refilled.
    int fills = 0;

    void Llenar()
    {
        ++fills;
        // The callback runs once per record. Amounts are shown with a comma, so "100.25" becomes
        // "100,25", and each is added to total 0: six of them give "601,50".
        LlenarListado(listado, "select Cliente, Nombre, Monto from Cuotas order by Id", {},
                      [this](const odbc::RecordSet& rs) {
                          listado.set(0, rs["Cliente"].toString());
                          listado.set(1, rs["Nombre"].toString());
                          listado.set(2, Regional::instance().fixed(rs["Monto"].toString()));
                          listado.addToTotal(0, Importe::deTextoOCero(rs["Monto"].toString()));
                      });
        txtCantidad->setText(listado.countText());
        txtTotal->setText(listado.totalText(0));
    }

protected:
    void build() override
    {
        setClientSize(6000, 4000);
        MSFlexGrid1 = control<FlexGrid>(client(), "MSFlexGrid1", 120, 120, 5700, 2400);
        txtCantidad = control<QLineEdit>(client(), "txtCantidad", 120, 2640, 1000, 315);
        txtTotal = control<QLineEdit>(client(), "txtTotal", 1200, 2640, 1500, 315);
        cmdDetalles = control<QPushButton>(client(), "cmdDetalles", 120, 3240, 1200, 435);
        cmdHija = control<QPushButton>(client(), "cmdHija", 1440, 3240, 1200, 435);
        // Ties cmdDetalles to the grid: it is enabled only while a filled row is selected.
        listado.load(MSFlexGrid1, {cmdDetalles});
        // Column 0 is passed as the deal number and column 1 as the customer, as the "9/CARLA" the
        // tests expect shows.
        QObject::connect(cmdDetalles, &QPushButton::clicked, window(), [this] { Detalles(listado, 0, 1); });
        QObject::connect(cmdHija, &QPushButton::clicked, window(), [] { form<frmHijaPrueba>().showModal(); });
    }
    // activate calls Llenar or not according to R.
    void onActivate() override { listado.activate([this] { Llenar(); }); }
};

class ListingWindowTest : public WindowDatabaseTest {
protected:
    void addCuota(const QString& cliente, const QString& nombre, const QString& monto)
    {
        db->exec("insert into Cuotas set Cliente = ?, Nombre = ?, Monto = ?, Pago = 0", {cliente, nombre, monto});
    }
};

} // namespace

TEST_F(ListingWindowTest, EmptyResultShowsHeadersCountZeroAndTotalZero)
{
    modal->then<frmListaPrueba<Refill::EveryActivation>>([&](auto& f) {
        // Five rows with headers and nothing filled; neither the header, the first empty row nor
        // the last design row enables the action.
        EXPECT_EQ(f.MSFlexGrid1->rows(), 5);
        EXPECT_EQ(f.MSFlexGrid1->textMatrix(0, 2), "Monto");
        EXPECT_EQ(f.MSFlexGrid1->textMatrix(1, 0), "");
        EXPECT_EQ(f.txtCantidad->text(), "0");
        EXPECT_EQ(f.txtTotal->text(), "0,00");
        for (int row : {0, 1, 4}) {
            f.MSFlexGrid1->clickCell(row, 1);
            EXPECT_FALSE(f.cmdDetalles->isEnabled()) << row;
        }
    });
    form<frmListaPrueba<Refill::EveryActivation>>().showModal();
    // Every queued modal step has run.
    EXPECT_EQ(modal->pending(), 0u);
}

TEST_F(ListingWindowTest, MoreRecordsThanDesignRowsAreAllShownCountedAndSummed)
{
    for (int i = 1; i <= 6; ++i)
        addCuota(QString::number(i), QString("CLIENTE %1").arg(i), "100.25");
    modal->then<frmListaPrueba<Refill::EveryActivation>>([&](auto& f) {
        EXPECT_EQ(f.txtCantidad->text(), "6");
        EXPECT_EQ(f.txtTotal->text(), "601,50");
        EXPECT_EQ(f.MSFlexGrid1->textMatrix(6, 1), "CLIENTE 6");
        EXPECT_EQ(f.MSFlexGrid1->textMatrix(6, 2), "100,25");
        // Six records grow the grid past its five design rows to eight: the header, six records
        // and one empty row.
        EXPECT_EQ(f.MSFlexGrid1->rows(), 8);  // and the empty row after the data
        EXPECT_EQ(f.listado.printRows(true), 7);
        f.MSFlexGrid1->clickCell(6, 0);
        EXPECT_TRUE(f.cmdDetalles->isEnabled());
        f.MSFlexGrid1->clickCell(7, 0);
        EXPECT_FALSE(f.cmdDetalles->isEnabled());
    });
    form<frmListaPrueba<Refill::EveryActivation>>().showModal();
}

TEST_F(ListingWindowTest, EveryActivationRefillsAfterAChildAndDisablesTheActions)
{
    addCuota("1", "ANA", "10");
    addCuota("2", "BETO", "20");
    QStringList opened;
    auto previous = setAbrirNegocio([&](const QString& idneg, const QString& idcli) {
        opened << idneg + "/" + idcli;
    });
    modal->then<frmListaPrueba<Refill::EveryActivation>>([&](auto& f) {
        f.MSFlexGrid1->clickCell(2, 0);
        ASSERT_TRUE(f.cmdDetalles->isEnabled());
        // The child changes the record that stands in the selected row.
        modal->then([&](Form&) { db->exec("update Cuotas set Cliente = '9', Nombre = 'CARLA' where Cliente = '2'"); });
        f.cmdHija->click();
        // EveryActivation refilled on return, so row 2 now holds the changed record and the
        // selection is dropped.
        EXPECT_EQ(f.fills, 2);
        EXPECT_EQ(f.MSFlexGrid1->textMatrix(2, 1), "CARLA");
        EXPECT_FALSE(f.cmdDetalles->isEnabled());
        f.cmdDetalles->click();  // disabled: nothing opens
        EXPECT_TRUE(opened.isEmpty());
        // Even when called, the action does nothing without a row chosen again.
        Detalles(f.listado, 0, 1);
        EXPECT_TRUE(opened.isEmpty());
        f.MSFlexGrid1->clickCell(2, 0);
        f.cmdDetalles->click();
        EXPECT_EQ(opened, QStringList{"9/CARLA"});
    });
    form<frmListaPrueba<Refill::EveryActivation>>().showModal();
    setAbrirNegocio(previous);
}

TEST_F(ListingWindowTest, FirstActivationKeepsItsRowsAcrossAChildAndFillsAfreshOnReopening)
{
    addCuota("1", "ANA", "10");
    using Lista = frmListaPrueba<Refill::FirstActivation>;
    modal->then<Lista>([&](Lista& f) {
        f.MSFlexGrid1->clickCell(1, 0);
        modal->then([&](Form&) { addCuota("2", "BETO", "20"); });
        f.cmdHija->click();
        // FirstActivation does not refill after the child, so the new record is not shown and the
        // selection stays.
        EXPECT_EQ(f.fills, 1);
        EXPECT_EQ(f.txtCantidad->text(), "1");
        EXPECT_TRUE(f.cmdDetalles->isEnabled());  // no refill, the choice stands
    });
    form<Lista>().showModal();
    modal->then<Lista>([&](Lista& f) {
        // fills keeps counting on the same instance: showing it again fills afresh and shows both
        // records.
        EXPECT_EQ(f.fills, 2);
        EXPECT_EQ(f.txtCantidad->text(), "2");
    });
    form<Lista>().showModal();
}

TEST_F(ListingWindowTest, OnDemandFillsNothingOnActivation)
{
    addCuota("1", "ANA", "10");
    using Lista = frmListaPrueba<Refill::OnDemand>;
    modal->then<Lista>([&](Lista& f) {
        EXPECT_EQ(f.fills, 0);
        EXPECT_EQ(f.MSFlexGrid1->textMatrix(1, 0), "");
        // With OnDemand the grid stays empty until Llenar is called.
        f.Llenar();
        EXPECT_EQ(f.MSFlexGrid1->textMatrix(1, 0), "1");
    });
    form<Lista>().showModal();
}

TEST_F(ListingWindowTest, FailingQueryKeepsTheWindowOpenWithItsRows)
{
    addCuota("1", "ANA", "10");
    modal->then<frmListaPrueba<Refill::EveryActivation>>([&](auto& f) {
        // A query that fails returns false, leaves the rows already shown, keeps the window
        // loaded, shows a critical message and leaves no open connection.
        const bool ok = LlenarListado(f.listado, "select Nada from TablaQueNoExiste", {},
                                      [](const odbc::RecordSet&) {});
        EXPECT_FALSE(ok);
        EXPECT_EQ(f.MSFlexGrid1->textMatrix(1, 1), "ANA");
        EXPECT_TRUE(f.isLoaded());
        ASSERT_FALSE(messages->records().empty());
        EXPECT_EQ(messages->records().back().icon, MsgIcon::Critical);
        EXPECT_FALSE(conexion().conn);
    });
    form<frmListaPrueba<Refill::EveryActivation>>().showModal();
}

TEST(Detalles, RefinancingNumbersOpenTheRefinancingWindow)
{
    QStringList negocio;
    QStringList refinanciacion;
    auto prevNeg = setAbrirNegocio([&](const QString& n, const QString& c) { negocio << n + "/" + c; });
    auto prevRef = setAbrirRefinanciacion([&](const QString& n, const QString& c) { refinanciacion << n + "/" + c; });
    struct Case {
        const char* idneg;
        bool refinancing;
    };
    // From these cases, the six-digit numbers go to the refinancing opener, while 99999, numbers
    // with a letter before or after, and the empty number go to the deal opener; each goes to
    // exactly one opener.
    for (const Case& c : {Case{"100000", true}, Case{"250431", true}, Case{"99999", false},
                          Case{"A100000", false}, Case{"100000B", false}, Case{"", false}}) {
        negocio.clear();
        refinanciacion.clear();
        AbrirDetalles(c.idneg, "12");
        const QString expected = QString(c.idneg) + "/12";
        EXPECT_EQ(refinanciacion, c.refinancing ? QStringList{expected} : QStringList{}) << c.idneg;
        EXPECT_EQ(negocio, c.refinancing ? QStringList{} : QStringList{expected}) << c.idneg;
    }
    setAbrirNegocio(prevNeg);
    setAbrirRefinanciacion(prevRef);
}
