// The account statement on the firm's letterhead. Unlike the listings it places
// every text at a position of its own (twips from the top left corner of the
// printable area): the logo, the title, date, customer, vehicle and total debt,
// the unpaid instalments and vouchers side by side, the total paid with the
// payments, and the letterhead lines at the foot of the page.
//
// Rows run 200 twips apart. A line that would stand below Y 15300 starts a new
// page, where the sections still running repeat their heading at Y 800 and go
// on from Y 1000; no row reaches the letterhead lines.
#include "printing/ModImpresion.h"
#include "printing/Reportes.h"

#include "data/Moneda.h"
#include "platform/Clock.h"
#include "platform/Printer.h"
#include "platform/Regional.h"

#include <QImage>
#include <algorithm>
#include <vector>

using platform::PrintFont;
using platform::Printer;

namespace {

constexpr double kPaso = 200;
constexpr double kUltimaLinea = 15300;   // a line below it goes to the next page
constexpr double kInicioPagina = 800;

const PrintFont kTitulo{QStringLiteral("Lucida Sans"), 20, true, false, true};
const PrintFont kTexto{QStringLiteral("Lucida Sans"), 12, true, false, false};
const PrintFont kSubrayado{QStringLiteral("Lucida Sans"), 12, true, false, true};
const PrintFont kPie{QStringLiteral("Times New Roman"), 9, true, false, false};

struct Linea {
    int pagina;
    double x;
    double y;
    PrintFont fuente;
    QString texto;
};

// A place on the statement: the page and the line on it.
struct Lugar {
    int pagina = 1;
    double y = 0;
    bool operator<(const Lugar& otro) const
    {
        return pagina != otro.pagina ? pagina < otro.pagina : y < otro.y;
    }
};

class Estado {
public:
    std::vector<Linea> lineas;
    int paginas = 1;

    void poner(const Lugar& lugar, double x, const PrintFont& fuente, const QString& texto)
    {
        lineas.push_back({lugar.pagina, x, lugar.y, fuente, texto});
        paginas = std::max(paginas, lugar.pagina);
    }
};

// A grid and the number of its listed rows (rows 1 to filas).
struct Listada {
    const platform::GridSource* grid;
    int filas;

    Listada(const platform::GridSource* g, int listadas)
        : grid(g), filas(!g ? 0 : impresion::UltimaFila(*g, listadas == DatosEstadoCuenta::kTodas ? g->lastRow() : listadas))
    {
    }
};

// Whether a listed row of the grid is in pesos by its currency in column col.
bool HayPesos(const Listada& l, int col)
{
    for (int r = 1; r <= l.filas; ++r)
        if (!EsDolar(l.grid->textMatrix(r, col)))
            return true;
    return false;
}

// The rows of a section (date, then amount and currency, then optionally the
// kind) from lugar on, under its heading, continued on further pages with the
// heading again. Returns the place after its last row.
Lugar Seccion(Estado& e, Lugar lugar, const Listada& l, double x, double xMonto, int colMonto, int colMoneda,
              int colTipo, const QString& encabezado)
{
    const platform::GridSource* grid = l.grid;
    for (int r = 1; r <= l.filas; ++r) {
        if (lugar.y > kUltimaLinea) {
            lugar = Lugar{lugar.pagina + 1, kInicioPagina};
            e.poner(lugar, x, kSubrayado, encabezado);
            lugar.y += kPaso;
        }
        e.poner(lugar, x, kTexto, QStringLiteral("Fecha:   ") + grid->textMatrix(r, 0));
        e.poner(lugar, xMonto, kTexto,
                QStringLiteral("Monto:   ") + grid->textMatrix(r, colMonto) + QLatin1Char(' ')
                    + grid->textMatrix(r, colMoneda));
        if (colTipo >= 0)
            e.poner(lugar, 7000, kTexto, QStringLiteral("Tipo:   ") + grid->textMatrix(r, colTipo));
        lugar.y += kPaso;
    }
    return lugar;
}

// One of the two debt columns: its heading at Y 5000 and its rows from 5400.
Lugar ColumnaDeuda(Estado& e, const Listada& l, double x, const QString& encabezado)
{
    Lugar lugar{1, 5400};
    if (l.filas < 1)
        return lugar;
    e.poner(Lugar{1, 5000}, x, kSubrayado, encabezado);
    return Seccion(e, lugar, l, x, x + 2700, 1, 2, -1, encabezado);
}

// A single line dy below lugar, on the next page when it would stand too low.
Lugar Bajar(Lugar lugar, double dy)
{
    lugar.y += dy;
    if (lugar.y > kUltimaLinea)
        lugar = Lugar{lugar.pagina + 1, kInicioPagina};
    return lugar;
}

} // namespace

bool ImprimirEstadoCuentaMembrete(const DatosEstadoCuenta& d, const Membrete& membrete)
{
    const auto& regional = platform::Regional::instance();
    const Listada cuotas(d.cuotas, d.filasCuotas), vales(d.vales, d.filasVales), pagos(d.pagos, d.filasPagos);
    Estado e;

    e.poner({1, 1500}, 6000, kTitulo, QStringLiteral("ESTADO DE CUENTA"));
    e.poner({1, 3300}, 800, kTexto, QStringLiteral("Fecha: ") + regional.shortDate(platform::currentDate()));
    e.poner({1, 3600}, 800, kTexto,
            QStringLiteral("Cliente: ") + d.nombre.toUpper() + QStringLiteral("      Tel: ") + d.telefono);
    e.poner({1, 3900}, 800, kTexto, QStringLiteral("Vehículo: ") + d.vehiculo.toUpper());
    e.poner({1, 4500}, 800, kTexto, QStringLiteral("Total Deuda (U$S): ") + regional.fixedTyped(d.deudaDolares));
    if (HayPesos(cuotas, 2) || HayPesos(vales, 2))
        e.poner({1, 4700}, 800, kTexto, QStringLiteral("Total Deuda ($): ") + regional.fixedTyped(d.deudaPesos));

    const Lugar finCuotas = ColumnaDeuda(e, cuotas, 800, QStringLiteral("Cuotas Adeudadas"));
    const Lugar finVales = ColumnaDeuda(e, vales, 6400, QStringLiteral("Vales Adeudados"));

    Lugar lugar = Bajar(std::max(finCuotas, finVales), kPaso);
    e.poner(lugar, 800, kTexto, QStringLiteral("Total Pagos (U$S): ") + regional.fixedTyped(d.pagosDolares));
    if (HayPesos(pagos, 5)) {
        lugar = Bajar(lugar, kPaso);
        e.poner(lugar, 800, kTexto, QStringLiteral("Total Pagos ($): ") + regional.fixedTyped(d.pagosPesos));
    }
    if (pagos.filas > 0) {
        lugar.y += 400;
        // The heading goes with its first row.
        if (lugar.y + 400 > kUltimaLinea)
            lugar = Lugar{lugar.pagina + 1, kInicioPagina};
        e.poner(lugar, 800, kSubrayado, QStringLiteral("Pagos Realizados"));
        lugar.y += 400;
        Seccion(e, lugar, pagos, 800, 3500, 4, 5, 6, QStringLiteral("Pagos Realizados"));
    }

    Printer& p = platform::printer();
    const QImage logo = membrete.logo.isEmpty() ? QImage() : QImage(membrete.logo);
    for (int pagina = 1; pagina <= e.paginas; ++pagina) {
        if (pagina > 1)
            p.newPage();
        if (pagina == 1 && !logo.isNull())
            p.paintPicture(logo, 800, 100, 3000, 3000);
        const auto escribir = [&p](double x, double y, const PrintFont& fuente, const QString& texto) {
            p.setFont(fuente);
            p.setCurrentX(x);
            p.setCurrentY(y);
            p.printLine(texto);
        };
        for (const Linea& l : e.lineas)
            if (l.pagina == pagina)
                escribir(l.x, l.y, l.fuente, l.texto);
        escribir(4500, 15500, kPie, membrete.direccion);
        escribir(3300, 15700, kPie, membrete.telefono);
        escribir(4000, 15900, kPie, QStringLiteral("E-mail: ") + membrete.mail);
        escribir(4500, 16100, kPie, QStringLiteral("Instagram: ") + membrete.instagram);
    }
    return p.endDoc().ok;
}
