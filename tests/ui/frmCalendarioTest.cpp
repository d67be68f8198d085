// The date picker, with a small listing window of the test registered under a
// tag: start box, end box, default end box, today's date on opening, the short
// date alone, unknown and differently cased tags, the close box.
#include "app/frmPrincipal.h"
#include "listings/frmCalendario.h"
#include "platform/Appearance.h"
#include "platform/Clock.h"
#include "platform/Regional.h"
#include "support/WindowTest.h"

#include <QAbstractItemView>
#include <QPushButton>
#include <QTableView>
#include <QtTest/QTest>

using namespace platform;

namespace {

// A listing with the two date boxes, caja1 and a "Calendario" button.
class ListadoFechas : public Form {
public:
    bool caja1 = false;
    QPointer<QLineEdit> txtFechaIni, txtFechaFin;
    QPointer<QPushButton> cmdCalendario;

protected:
    void build() override
    {
        setClientSize(6000, 2000);
        txtFechaIni = control<QLineEdit>(client(), "txtFechaIni", 120, 120, 1500, 315);
        txtFechaFin = control<QLineEdit>(client(), "txtFechaFin", 1800, 120, 1500, 315);
        cmdCalendario = control<QPushButton>(client(), "cmdCalendario", 3500, 120, 1500, 375);
        QObject::connect(cmdCalendario, &QPushButton::clicked, window(), [] {
            form<frmPrincipal>().calendarioEn = etiqueta;
            form<frmCalendario>().showModal();
        });
    }

public:
    static inline QString etiqueta = QStringLiteral("LN2F");
};

class DatePicker : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        previous_ = frmCalendario::registrarDestino("LN2F", {});
        frmCalendario::registrar<ListadoFechas>("LN2F");
        ListadoFechas::etiqueta = "LN2F";
        form<frmPrincipal>().showMain();
    }
    void TearDown() override
    {
        frmCalendario::registrarDestino("LN2F", previous_);
        WindowTest::TearDown();
    }

    // Clicks day 15 of the month the calendar shows (a day no other month's
    // cells repeat) and returns its date.
    static QDate clickDay15(frmCalendario& picker)
    {
        auto* view = picker.CalendarTelmor->findChild<QTableView*>();
        const QDate target(picker.CalendarTelmor->yearShown(), picker.CalendarTelmor->monthShown(), 15);
        for (int r = 0; r < view->model()->rowCount(); ++r)
            for (int c = 0; c < view->model()->columnCount(); ++c) {
                const QModelIndex index = view->model()->index(r, c);
                if (index.data().toString() == "15") {
                    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
                                      view->visualRect(index).center());
                    return target;
                }
            }
        ADD_FAILURE() << "no day 15 in the calendar";
        return {};
    }

    // Opens the listing, optionally clicks a date box, presses "Calendario" and
    // lets pick act on the picker. Returns the listing's two boxes afterwards.
    enum class Clic { Ninguno, Inicio, Fin };
    std::pair<QString, QString> run(Clic clickBox, std::function<void(frmCalendario&)> pick)
    {
        std::pair<QString, QString> boxes;
        modal->then<ListadoFechas>([&](ListadoFechas& l) {
            l.txtFechaIni->setText("01/01/2020");
            l.txtFechaFin->setText("31/01/2020");
            if (clickBox == Clic::Inicio)
                l.caja1 = true;   // what the listing's click on its start box does
            else if (clickBox == Clic::Fin)
                l.caja1 = false;
            QTest::mouseClick(l.cmdCalendario, Qt::LeftButton);
            boxes = {l.txtFechaIni->text(), l.txtFechaFin->text()};
        });
        modal->then<frmCalendario>(pick);
        form<ListadoFechas>().showModal();
        return boxes;
    }

private:
    frmCalendario::BuscarDestino previous_;
};

TEST_F(DatePicker, WritesThePickedDayIntoTheChosenBoxAndCloses)
{
    struct Case {
        const char* name;
        Clic click;
        bool startBox;   // where the date must land
    };
    for (const Case& c : {Case{"start box", Clic::Inicio, true}, Case{"end box", Clic::Fin, false},
                          Case{"no box clicked", Clic::Ninguno, false}}) {
        form<ListadoFechas>().caja1 = false;
        QDate picked;
        bool stillOpen = true;
        auto boxes = run(c.click,
                         [&](frmCalendario& picker) {
                             EXPECT_EQ(picker.caption(), "Calendario");
                             EXPECT_EQ(picker.CalendarTelmor->value(), QDate::currentDate());
                             picked = clickDay15(picker);
                             stillOpen = picker.isLoaded();
                         });
        const QString written = Regional::instance().shortDate(picked);
        EXPECT_FALSE(stillOpen) << c.name;
        EXPECT_EQ(written.size(), 10) << c.name;   // the date alone, no time part
        EXPECT_EQ(boxes.first, c.startBox ? written : QString("01/01/2020")) << c.name;
        EXPECT_EQ(boxes.second, c.startBox ? QString("31/01/2020") : written) << c.name;
    }
}

TEST_F(DatePicker, OpensOnTodayEvenAfterAnotherDayWasPicked)
{
    run(Clic::Inicio, [](frmCalendario& picker) {
        picker.CalendarTelmor->setValue(QDate(2021, 6, 1));
        clickDay15(picker);
    });
    run(Clic::Inicio, [](frmCalendario& picker) {
        EXPECT_EQ(picker.CalendarTelmor->value(), QDate::currentDate());
        EXPECT_EQ(picker.CalendarTelmor->monthShown(), QDate::currentDate().month());
    });
}

TEST_F(DatePicker, OpensOnTheProgramsToday)
{
    const auto previous = installClock([] { return QDateTime(QDate(2031, 2, 3), QTime(8, 0)); });
    run(Clic::Fin, [](frmCalendario& picker) {
        EXPECT_EQ(picker.CalendarTelmor->value(), QDate(2031, 2, 3));
        EXPECT_EQ(picker.CalendarTelmor->monthShown(), 2);
        clickDay15(picker);
    });
    installClock(previous);
}

TEST_F(DatePicker, UnknownOrDifferentlyCasedTagWritesNothing)
{
    frmCalendario::BuscarDestino previous = frmCalendario::registrarDestino("ln2f", {});
    frmCalendario::registrar<ListadoFechas>("ln2f");   // even registered, it is not one of the six
    for (const char* tag : {"ln2f", "XYZ", ""}) {
        ListadoFechas::etiqueta = QString::fromLatin1(tag);
        bool stillOpen = true;
        auto boxes = run(Clic::Inicio, [&](frmCalendario& picker) {
            clickDay15(picker);
            stillOpen = picker.isLoaded();
        });
        EXPECT_FALSE(stillOpen) << tag;
        EXPECT_EQ(boxes.first, "01/01/2020") << tag;
        EXPECT_EQ(boxes.second, "31/01/2020") << tag;
    }
    frmCalendario::registrarDestino("ln2f", previous);
}

TEST_F(DatePicker, CloseBoxWritesNothing)
{
    auto boxes = run(Clic::Fin, [](frmCalendario& picker) { picker.window()->close(); });
    EXPECT_EQ(boxes.first, "01/01/2020");
    EXPECT_EQ(boxes.second, "31/01/2020");
}

TEST_F(DatePicker, TagOfAWindowThatIsNotOpenWritesNothing)
{
    // The listing set the tag in an earlier opening and is closed now.
    form<frmPrincipal>().calendarioEn = "LN2F";
    form<ListadoFechas>().load();
    QPointer<QLineEdit> box = form<ListadoFechas>().txtFechaFin;
    form<ListadoFechas>().unload();
    modal->then<frmCalendario>([](frmCalendario& picker) { clickDay15(picker); });
    form<frmCalendario>().showModal();
    EXPECT_FALSE(form<ListadoFechas>().isLoaded());
    if (box) {
        EXPECT_TRUE(box->text().isEmpty());
    }
}

} // namespace
