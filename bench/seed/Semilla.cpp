/*
 * Builds the benchmark database's rows on the server itself: each table gets one insert ... select
 * over a seq_1_to_N sequence, with every value derived from the row number through mod and crc32,
 * so the same sizes always give the same rows. Before each statement runs, the size placeholders
 * %1 to %3 are filled with QString::arg and lista splices in the word lists. Sembrar removes the
 * marker, empties the tables and runs the steps in dependency order. It then checks the row
 * counts, analyzes the large tables and writes the BenchSemilla marker last. EstaSembrada reads
 * that marker.
 */
#include "seed/Semilla.h"

#include <QElapsedTimer>
#include <QStringList>

namespace semilla {

namespace {

// Word lists the formulas pick from with elt(1 + mod(hash, n), ...).
const QString kNombres = QStringLiteral(
    "'JUAN','MARÍA','JOSÉ','ANA','LUIS','CARLA','PEDRO','LUCÍA','JORGE','SOFÍA','DIEGO','VALENTINA',"
    "'MARTÍN','CAMILA','NICOLÁS','FLORENCIA'");
// Sixteen surnames, matching the mod 16 the customer and reseller formulas apply; elt returns Null
// for an index past the end of its list, and concat with a Null gives Null, so each list must hold
// at least as many entries as its modulus.
const QString kApellidos = QStringLiteral(
    "'GONZÁLEZ','RODRÍGUEZ','FERNÁNDEZ','PEÑA','LÓPEZ','MARTÍNEZ','PÉREZ','SILVA','SOSA','NÚÑEZ','CASTRO',"
    "'ÁLVAREZ','RAMOS','ACOSTA','BENÍTEZ','MÉNDEZ'");
// Eight cities for mod(seq, 8) in the customer formula.
const QString kCiudades = QStringLiteral(
    "'MONTEVIDEO','SALTO','PAYSANDÚ','RIVERA','MALDONADO','TACUAREMBÓ','MERCEDES','COLONIA'");
// Six entries: both the customers' mod(seq, 6) and the deals' mod(h div 19, 6) index this list.
const QString kEscribanias = QStringLiteral(
    "'QUORVEL LTDA','QUENDAVIA OSTRAL Y P.BRAVIK','QUENDA MIRVEL','DORSELA VARGOLINI','FAUNETA PERSOLLI','OTRAS'");
// Twelve makes, indexed by t.m or t.m2, each 1 to 12. The deal formula offers maker prices only
// for t.m = 1 and t.m = 8, the first and eighth entries here.
const QString kMarcas = QStringLiteral(
    "'CHEVROLET','FORD','FIAT','VOLKSWAGEN','RENAULT','PEUGEOT','TOYOTA','BYD','HYUNDAI','KIA','SUZUKI','NISSAN'");
// Each model list is indexed by the same t.m or t.m2 as the make, so a model always goes with the
// make at its own position; t.v picks between the two lists.
const QString kModelos1 = QStringLiteral(
    "'ONIX','RANGER','CRONOS','GOL','SANDERO','208','COROLLA','DOLPHIN','HB20','RIO','SWIFT','VERSA'");
const QString kModelos2 = QStringLiteral(
    "'TRACKER','KA','MOBI','POLO','LOGAN','2008','HILUX','SONG','CRETA','PICANTO','VITARA','KICKS'");
// Five banks for mod(h div 17, 5), with the same names as the five rows of kComisiones.
const QString kBancos = QStringLiteral("'BROU UXA','BROU QUORVEL','SANTANDER','SCOTIABANK','BBVA'");
const QString kOrigenes = QStringLiteral("'DRAVONA QUORVEL','PETROBRAS','INTERNET','ANA CONTACTO'");
const QString kColores = QStringLiteral("'BLANCO','NEGRO','GRIS','ROJO','AZUL','PLATA'");

// Replaces each $NAME placeholder with its quoted, comma-separated list, so elt(i, $NAME) becomes
// elt with every entry as an argument. A template with no placeholder, such as kComisiones, comes
// back unchanged.
QString lista(QString sql)
{
    sql.replace(QLatin1String("$NOMBRES"), kNombres);
    sql.replace(QLatin1String("$APELLIDOS"), kApellidos);
    sql.replace(QLatin1String("$CIUDADES"), kCiudades);
    sql.replace(QLatin1String("$ESCRIBANIAS"), kEscribanias);
    sql.replace(QLatin1String("$MARCAS"), kMarcas);
    sql.replace(QLatin1String("$MODELOS1"), kModelos1);
    sql.replace(QLatin1String("$MODELOS2"), kModelos2);
    sql.replace(QLatin1String("$BANCOS"), kBancos);
    sql.replace(QLatin1String("$ORIGENES"), kOrigenes);
    sql.replace(QLatin1String("$COLORES"), kColores);
    return sql;
}

// Customers: names with accents, phones and mails sometimes Null or empty,
// one in twenty deactivated, peso and dollar balances on some (positive,
// negative, zero or Null).
const char* kClientes = R"SQL(
insert into Clientes (Ident, Nombre, Cedula, Ciudad, Celular, Direccion, Telefono, Mail, Activo, Rut,
  CuentaP, CuentaD, Numero, Escribano, Referido, CedulaReferido)
select seq,
  concat(elt(1 + mod(crc32(concat('n', seq)), 16), $NOMBRES), ' ',
         elt(1 + mod(crc32(concat('a', seq)), 16), $APELLIDOS), ' ',
         elt(1 + mod(crc32(concat('b', seq)), 16), $APELLIDOS)),
  concat(1000000 + mod(seq * 7919, 5000000), '-', mod(seq, 10)),
  elt(1 + mod(seq, 8), $CIUDADES),
  if(mod(seq, 9) = 0, null, concat('09', lpad(mod(seq * 7127, 10000000), 7, '0'))),
  concat('CALLE ', 1 + mod(seq, 997), ' Nº ', 1 + mod(seq * 31, 3000)),
  case mod(seq, 4) when 0 then concat('2', lpad(mod(seq * 13, 10000000), 7, '0')) when 1 then '' else null end,
  if(mod(seq, 5) = 0, null, concat('cliente', seq, '@correo.com.uy')),
  if(mod(seq, 20) = 0, 0, 1),
  if(mod(seq, 11) = 0, concat('21', lpad(seq, 10, '0')), null),
  case when mod(seq, 6) = 0 then (cast(mod(crc32(concat('p', seq)), 2000000) as signed) - 300000) / 100
       when mod(seq, 6) = 1 then 0 end,
  case when mod(seq, 7) = 0 then (cast(mod(crc32(concat('d', seq)), 500000) as signed) - 50000) / 100
       when mod(seq, 7) = 1 then 0 end,
  cast(seq as char),
  elt(1 + mod(seq, 6), $ESCRIBANIAS),
  if(mod(seq, 13) = 0, concat('REFERIDO ', seq), null),
  if(mod(seq, 13) = 0, concat(2000000 + seq, '-', mod(seq, 9)), null)
from seq_1_to_%1 order by seq
)SQL";

// Deals: one in twelve a refinancing (number from 100000 on, no make), a few
// numbers with a letter, one in four a new car ("XXX", some "OK"), about 40%
// with a first trade-in and 9% with a second (most of those without a
// first), dates over 2012-2026 (one in a thousand Null), prices as typed
// (some with a comma, some Null or empty), both currencies, banks, notaries,
// resellers, leasing and zero-rate flags, maker prices for Chevrolet and BYD.
const char* kNegocios = R"SQL(
insert into Negocios (IdNegocio, IdCliente, NombreCliente, Marca, Modelo, `Año`, PrecioVenta, MonedaPV,
  DatosPermuta, PrecioPermuta, MonedaPer, Entrega, MonedaEnt, Saldo, MonedaSal, Cuotas, CantCuotas,
  ValorCuotas, MonedaCuo, Vales, CantVales, ValorVales, MonedaVal, VenciVales, Permuta, Fecha, Padron,
  Matricula, Banco, Escribania, Foto, PadronPerm, MatPerm, Permuta2, PrecioPerm2, PadronPerm2, MatPerm2,
  DatosPerm2, MonedaPerm2, Contacto, PrecioChevrolet, ComisionChevrolet, Leasing, PrecioBanco, Traslado,
  Revendedor, TasaCero, `AñoPermuta1`, `AñoPermuta2`, PrecioBYD, ComisionBYD, Electrico, Color, PagoEscr,
  ValorPagoEscr, MonedaPagoEscr)
select
  case when t.refi then cast(100000 + t.seq div 12 as char)
       when mod(t.seq, 997) = 0 then concat('A', t.seq)
       else cast(t.seq as char) end,
  c.Ident, c.Nombre,
  if(t.refi, '', elt(t.m, $MARCAS)),
  if(t.refi, '', concat(if(t.v = 0, elt(t.m, $MODELOS1), elt(t.m, $MODELOS2)), if(mod(t.seq, 3) = 0, ' LT', ''))),
  if(t.refi, '', if(t.nuevo, cast(year(t.fecha) as char), cast(2005 + mod(t.h, 20) as char))),
  case when mod(t.seq, 500) = 0 then null
       when mod(t.seq, 501) = 0 or t.refi then ''
       when mod(t.seq, 7) = 0 then concat(8000 + mod(t.h, 40000), ',50')
       else cast(8000 + mod(t.h, 40000) as char) end,
  if(t.refi, '', if(t.pesos, '$', 'U$S')),
  if(t.p1, concat(elt(t.m2, $MARCAS), ' ', elt(t.m2, $MODELOS1), ' ', 2000 + mod(t.h2, 20),
                  if(mod(t.seq, 5) = 0, ' gnc', '')), ''),
  case when t.p1 then cast(2000 + mod(t.h2, 15000) as char)
       when t.refi then cast(500 + mod(t.h, 9000) as char) else '' end,
  if(t.p1 or t.refi, if(t.pesos, '$', 'U$S'), ''),
  cast(mod(t.h, 5000) as char), 'U$S',
  cast(1000 + mod(t.h div 3, 20000) as char), if(t.pesos, '$', 'U$S'),
  0, elt(1 + mod(t.h div 5, 6), '0', '6', '12', '24', '36', '48'),
  cast(100 + mod(t.h div 7, 900) as char), if(t.pesos, '$', 'U$S'),
  0, elt(1 + mod(t.h div 9, 4), '0', '0', '1', '3'), cast(500 + mod(t.h div 11, 2000) as char), 'U$S', '',
  if(mod(t.seq, 2003) = 0, null, t.p1),
  t.fecha,
  case when t.nuevo and mod(t.seq, 40) = 0 then 'OK' when t.nuevo then 'XXX'
       when t.refi then '' else concat('P', 100000 + mod(t.h, 900000)) end,
  case when t.nuevo then 'XXX' when t.refi then ''
       else concat(elt(1 + mod(t.h, 6), 'SAB', 'SBC', 'MAA', 'ATP', 'IAB', 'FTB'), ' ', lpad(mod(t.seq * 17, 10000), 4, '0')) end,
  if(t.refi or mod(t.h div 13, 5) < 2, '', elt(1 + mod(t.h div 17, 5), $BANCOS)),
  elt(1 + mod(t.h div 19, 6), $ESCRIBANIAS),
  if(mod(t.seq, 4) = 0, concat('C:', char(92), 'Fotos', char(92), t.seq, '.jpg'), ''),
  if(t.p1, concat('Q', 200000 + mod(t.h2, 700000)), ''),
  if(t.p1, concat(elt(1 + mod(t.h2, 5), 'SAC', 'SBD', 'MAB', 'ATQ', 'ICD'), ' ', lpad(mod(t.seq * 13, 10000), 4, '0')), ''),
  if(mod(t.seq, 2011) = 0, null, t.p2),
  if(t.p2, cast(1000 + mod(t.h2 div 3, 9000) as char), ''),
  if(t.p2, concat('R', 300000 + mod(t.h2 div 5, 600000)), ''),
  if(t.p2, concat(elt(1 + mod(t.h2 div 7, 5), 'SAE', 'SBF', 'MAC', 'ATR', 'IEF'), ' ', lpad(mod(t.seq * 11, 10000), 4, '0')), ''),
  if(t.p2, concat(elt(t.m, $MARCAS), ' ', elt(t.m, $MODELOS2), ' ', 1995 + mod(t.h2 div 11, 25)), ''),
  if(t.p2, if(t.pesos, '$', 'U$S'), ''),
  elt(1 + mod(t.h div 23, 4), $ORIGENES),
  if(t.m = 1 and not t.refi, cast(9000 + mod(t.h div 29, 30000) as char), ''),
  if(t.m = 1 and not t.refi, '2.5', ''),
  if(mod(t.h div 31, 20) = 0, 1, 0),
  if(t.refi or mod(t.h div 13, 5) < 2, '', cast(3000 + mod(t.h div 37, 20000) as char)),
  elt(1 + mod(t.h div 41, 4), 'ANSELVO', 'RODAVEX', 'GESTORIA DEL NORTE', ''),
  if(mod(t.h div 43, 5) = 0, cast(1 + mod(t.seq, 40) as char), ''),
  if(mod(t.h div 47, 10) = 0, 1, 0),
  if(t.p1, cast(2000 + mod(t.h2, 20) as char), ''),
  if(t.p2, cast(1995 + mod(t.h2 div 11, 25) as char), ''),
  if(t.m = 8 and not t.refi, cast(20000 + mod(t.h div 53, 30000) as char), ''),
  if(t.m = 8 and not t.refi, '3', ''),
  if(t.m = 8 and not t.refi, 1, 0),
  elt(1 + mod(t.h div 59, 6), $COLORES),
  if(mod(t.h div 61, 8) = 0, 1, 0),
  if(mod(t.h div 61, 8) = 0, cast(200 + mod(t.h div 67, 800) as char), ''),
  if(mod(t.h div 61, 8) = 0, 'U$S', '')
from (select seq,
             mod(seq, 12) = 0 as refi,
             crc32(concat('h', seq)) as h,
             crc32(concat('g', seq)) as h2,
             1 + mod(crc32(concat('m', seq)), 12) as m,
             1 + mod(crc32(concat('q', seq)), 12) as m2,
             mod(crc32(concat('v', seq)), 2) as v,
             mod(seq, 12) <> 0 and mod(crc32(concat('k', seq)), 4) = 0 as nuevo,
             mod(crc32(concat('u', seq)), 100) < 15 as pesos,
             mod(seq, 12) <> 0 and mod(crc32(concat('t', seq)), 100) < 42 as p1,
             mod(seq, 12) <> 0 and mod(crc32(concat('s', seq)), 100) < 9 as p2,
             if(mod(seq, 1000) = 0, null,
                date '2012-01-01' + interval mod(crc32(concat('f', seq)), 5479) day) as fecha
      from seq_1_to_%2) t
join Clientes c on c.Ident = 1 + mod(t.seq * 7919, %1)
order by t.seq
)SQL";

// Instalments: %3 per customer in a row of months from a start date of its
// own (2014 on); the customer's currency (one in four in pesos); paid when due
// before June 2026, except one in ten left unpaid; a few later ones paid ahead.
const char* kCuotas = R"SQL(
insert into Cuotas (Cliente, Nombre, Monto, Vencimiento, Pago, Moneda)
select cast(c.Ident as char), c.Nombre,
  if(mod(c.Ident, 4) = 0, 5000 + mod(crc32(concat('i', c.Ident)), 20000) + if(mod(c.Ident, 3) = 0, 0.5, 0),
                          150 + mod(crc32(concat('i', c.Ident)), 900) + if(mod(c.Ident, 5) = 0, 0.25, 0)),
  t.venc,
  if(t.venc < date '2026-06-01', if(mod(crc32(concat('x', t.seq)), 10) = 0, 0, 1),
                                 if(mod(t.seq, 25) = 0, 1, 0)),
  if(mod(c.Ident, 4) = 0, '$', 'U$S')
from (select seq, 1 + mod((seq - 1) div %3, %1) as cli,
             date '2014-01-05' + interval mod(crc32(concat('c', 1 + mod((seq - 1) div %3, %1))), 4380) day
                 + interval mod(seq - 1, %3) month as venc
      from seq_1_to_%2) t
join Clientes c on c.Ident = t.cli
order by t.seq
)SQL";

// Vouchers: spread over the customers, due 2013 on, one in three in pesos,
// about two in three paid.
const char* kVales = R"SQL(
insert into Vales (Cliente, Nombre, Monto, Vencimiento, Pago, Moneda)
select cast(c.Ident as char), c.Nombre,
  if(mod(t.seq, 3) = 0, 2000 + mod(crc32(concat('j', t.seq)), 30000), 100 + mod(crc32(concat('j', t.seq)), 3000) + 0.5),
  t.venc,
  if(t.venc < date '2026-06-01' and mod(crc32(concat('y', t.seq)), 5) <> 0, 1, 0),
  if(mod(t.seq, 3) = 0, '$', 'U$S')
from (select seq, 1 + mod((seq - 1) * 7, %1) as cli,
             date '2013-03-10' + interval mod(crc32(concat('w', seq)), 5000) day as venc
      from seq_1_to_%2) t
join Clientes c on c.Ident = t.cli
order by t.seq
)SQL";

// Payments: nine in ten of the paid instalments' and one in ten of the paid
// vouchers', in the document's currency; one in fifteen on account (half the
// amount); paid up to 19 days early, one in seven a month late.
const char* kPagosCuotas = R"SQL(
insert into PagosCliente (FechaPago, IdCliente, Nombre, FechaCuota, Monto, Moneda, Tipo)
select Vencimiento - interval mod(Id, 20) day + interval if(mod(Id, 7) = 0, 30, 0) day,
  Cliente, Nombre, Vencimiento, if(mod(Id, 15) = 0, round(Monto / 2, 2), Monto), Moneda, 'CUOTA'
from Cuotas where Pago = 1 order by Id limit %1
)SQL";
// Same date and amount formulas as the instalment payments, over paid vouchers and tagged 'VALE'.
// Id = 14, for example, gives due date minus 14 days plus 30, sixteen days late. If fewer vouchers
// are paid than the limit, fewer rows go in and the PagosCliente count check in Sembrar throws.
const char* kPagosVales = R"SQL(
insert into PagosCliente (FechaPago, IdCliente, Nombre, FechaCuota, Monto, Moneda, Tipo)
select Vencimiento - interval mod(Id, 20) day + interval if(mod(Id, 7) = 0, 30, 0) day,
  Cliente, Nombre, Vencimiento, if(mod(Id, 15) = 0, round(Monto / 2, 2), Monto), Moneda, 'VALE'
from Vales where Pago = 1 order by Id limit %1
)SQL";

// Forty resellers. seq 3 takes prefix 1 + mod(3, 5) = 4 and surname 1 + mod(21, 16) = 6. Sembrar
// sets the reseller counter to 41, one past these.
const char* kRevendedores = R"SQL(
insert into Revendedores (Ident, Nombre)
select seq, concat(elt(1 + mod(seq, 5), 'AUTOMOTORA', 'AUTOS', 'MOTORS', 'CENTRO AUTOMOTOR', 'RODADOS'), ' ',
                   elt(1 + mod(seq * 7, 16), $APELLIDOS))
from seq_1_to_40 order by seq
)SQL";

// One commission per bank name in kBancos, so each deal's non-empty Banco value has a matching
// row.
const char* kComisiones = R"SQL(
insert into Comisiones (Comision, Institucion) values
  (1.5, 'BROU UXA'), (1.75, 'BROU QUORVEL'), (2, 'SANTANDER'), (2.25, 'SCOTIABANK'), (1.8, 'BBVA')
)SQL";

// Creates the marker table when absent, so both EstaSembrada and Sembrar work whether or not the
// schema has it. Sembrar deletes its rows before inserting one, so it holds at most one row: the
// version and sizes of the last seeding that finished.
void crearMarca(odbc::Connection& c)
{
    c.exec(QStringLiteral("create table if not exists BenchSemilla (Version int, Clientes int, Negocios int,"
                          " Cuotas int, Vales int, Pagos int) engine=InnoDB"));
}

} // namespace

// Seeded only when exactly one marker row matches kVersion and all five sizes. A raised version,
// any changed size, or no marker at all (a seeding that threw before its last step) gives a count
// of 0 and so false.
bool EstaSembrada(odbc::Connection& c, const Tamanos& t)
{
    crearMarca(c);
    auto rs = c.execute(QStringLiteral("select count(*) from BenchSemilla where Version = ? and Clientes = ?"
                                       " and Negocios = ? and Cuotas = ? and Vales = ? and Pagos = ?"),
                        {kVersion, t.clientes, t.negocios, t.cuotas, t.vales, t.pagos});
    rs->MoveFirst();
    return rs->at(0).toInt() == 1;
}

void Sembrar(odbc::Connection& c, const Tamanos& t, void (*progress)(const QString&))
{
    crearMarca(c);
    // The marker goes before any table is touched, so if a later step throws, EstaSembrada reports
    // false and the next run seeds again.
    c.exec(QStringLiteral("delete from BenchSemilla"));
    // TRUNCATE empties each table and, in MariaDB, also resets its AUTO_INCREMENT counter, so
    // generated keys start from the same value on each seeding.
    for (const char* tabla : {"Clientes", "Negocios", "Cuotas", "Vales", "PagosCliente", "Comisiones", "Revendedores"})
        c.exec(QStringLiteral("truncate table %1").arg(QLatin1String(tabla)));

    QElapsedTimer reloj;
    // Runs one template after lista fills its word lists, timing only that statement. exec's
    // return is the row count shown on the progress line. Every step uses the one connection, in
    // the order called below.
    auto paso = [&](const QString& tabla, const QString& sql) {
        reloj.start();
        const qint64 filas = c.exec(lista(sql));
        if (progress)
            progress(QStringLiteral("%1: %2 rows, %3 s").arg(tabla).arg(filas).arg(double(reloj.elapsed()) / 1000, 0, 'f', 1));
    };
    // Instalments per customer, rounded up and at least 1. 1,000,000 over 50,000 customers gives
    // 20. kCuotas maps row seq to customer 1 + mod((seq - 1) div 20, 50000) and month offset
    // mod(seq - 1, 20), so rows 1 to 20 go to customer 1 in months 0 to 19, and rows 21 to 40 go
    // to customer 2.
    const int porCliente = std::max(1, (t.cuotas + t.clientes - 1) / t.clientes);
    // Customers first: deals, instalments and vouchers all join Clientes on Ident, and any row
    // whose customer is missing would drop out of the join and fail the count check.
    paso(QStringLiteral("Clientes"), QString::fromUtf8(kClientes).arg(t.clientes));
    // %1 is the customer count and %2 the deal count. Deal seq 1 goes to customer 1 + mod(7919,
    // 50000) = 7920. Every twelfth deal is a refinancing numbered 100000 + seq div 12, so seq 24
    // becomes 100002.
    paso(QStringLiteral("Negocios"), QString::fromUtf8(kNegocios).arg(t.clientes).arg(t.negocios));
    // arg fills the lowest-numbered placeholder first, so %1 is the customer count, %2 the
    // instalment count and %3 porCliente.
    paso(QStringLiteral("Cuotas"), QString::fromUtf8(kCuotas).arg(t.clientes).arg(t.cuotas).arg(porCliente));
    // Voucher seq goes to customer 1 + mod((seq - 1) * 7, clientes): seq 1 to customer 1, seq 2 to
    // customer 8.
    paso(QStringLiteral("Vales"), QString::fromUtf8(kVales).arg(t.clientes).arg(t.vales));
    // One tenth of the payments come from vouchers and the rest from instalments: 500,000 gives
    // 50,000 and 450,000. Integer division leaves any remainder with the instalments.
    const int deVales = t.pagos / 10;
    // Payments must follow Cuotas and Vales, because they copy those tables' paid rows. Each limit
    // is reached only if at least that many rows have Pago = 1.
    paso(QStringLiteral("PagosCliente (instalments)"), QString::fromUtf8(kPagosCuotas).arg(t.pagos - deVales));
    paso(QStringLiteral("PagosCliente (vouchers)"), QString::fromUtf8(kPagosVales).arg(deVales));
    paso(QStringLiteral("Revendedores"), QString::fromUtf8(kRevendedores));
    paso(QStringLiteral("Comisiones"), QString::fromUtf8(kComisiones));
    // Counters continue after the seeded keys. The next customer is clientes + 1. The next
    // refinancing is one past the highest issued: for 100,000 deals the last is 100000 + 99996 div
    // 12 = 108333, so the counter becomes 100000 + 8333 + 1 = 108334. 41 follows the forty
    // resellers.
    c.exec(QStringLiteral("update Contadores set Clientes = ?, Refinanciacion = ?, Revendedores = 41"),
           {t.clientes + 1, 100000 + t.negocios / 12 + 1});

    // Every figure must be there before the database counts as seeded.
    const std::pair<const char*, int> esperadas[] = {{"Clientes", t.clientes}, {"Negocios", t.negocios},
                                                     {"Cuotas", t.cuotas},     {"Vales", t.vales},
                                                     {"PagosCliente", t.pagos}};
    // Each count must equal the requested size exactly. A payment step that found too few paid
    // rows, or a join that lost rows, surfaces here as an odbc::Error, and the marker stays
    // absent.
    for (const auto& [tabla, filas] : esperadas) {
        auto rs = c.execute(QStringLiteral("select count(*) from %1").arg(QLatin1String(tabla)));
        rs->MoveFirst();
        if (rs->at(0).toLongLong() != filas)
            throw odbc::Error(QStringLiteral("%1 holds %2 rows, not %3").arg(QLatin1String(tabla))
                                  .arg(rs->at(0).toLongLong()).arg(filas));
    }
    // ANALYZE refreshes the statistics of the large tables, so later benchmark queries are planned
    // on the seeded data. It goes through execute because MariaDB answers it with a result set.
    for (const char* tabla : {"Clientes", "Negocios", "Cuotas", "Vales", "PagosCliente"})
        c.execute(QStringLiteral("analyze table %1").arg(QLatin1String(tabla)));
    // Written only after every count matched, so the marker's presence means a complete seeding
    // with these sizes and this kVersion.
    c.exec(QStringLiteral("insert into BenchSemilla values (?, ?, ?, ?, ?, ?)"),
           {kVersion, t.clientes, t.negocios, t.cuotas, t.vales, t.pagos});
}

} // namespace semilla
