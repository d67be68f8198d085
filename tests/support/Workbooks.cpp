/*
 * Builds a test .xls by piping the rows to a Perl script as UTF-8 lines of tab-separated cells,
 * with one form-feed line between sheets; the script's exit code tells success.
 */
#include "support/Workbooks.h"

#include <QProcess>

namespace testsupport {

namespace {

// Takes the file path and the active sheet index as arguments; split with limit -1 keeps trailing
// empty fields, which are then skipped when writing.
const char* const kScript = R"PERL(
use strict;
use Spreadsheet::WriteExcel;
binmode STDIN, ':encoding(UTF-8)';
my $book = Spreadsheet::WriteExcel->new($ARGV[0]) or die "cannot write $ARGV[0]";
my $sheet = $book->add_worksheet('Hoja1');
my @sheets = ($sheet);
my ($row, $count) = (0, 1);
while (my $line = <STDIN>) {
    chomp $line;
    if ($line eq "\f") { $count++; $sheet = $book->add_worksheet("Hoja$count"); push @sheets, $sheet; $row = 0; next; }
    my @cells = split /\t/, $line, -1;
    for my $col (0 .. $#cells) {
        $sheet->write($row, $col, $cells[$col]) if length $cells[$col];
    }
    $row++;
}
$sheets[$ARGV[1]]->activate() if $ARGV[1] >= 0;
$book->close() or die "cannot close";
)PERL";

} // namespace

bool writeXls(const QString& path, const QList<SheetRows>& sheets, int activeSheet)
{
    QByteArray input;
    for (int s = 0; s < sheets.size(); ++s) {
        if (s > 0)
            input += "\f\n";
        for (const QStringList& row : sheets[s])
            input += row.join(QLatin1Char('\t')).toUtf8() + '\n';
    }
    QProcess perl;
    perl.start(QStringLiteral("perl"), {QStringLiteral("-e"), QString::fromUtf8(kScript), path, QString::number(activeSheet)});
    if (!perl.waitForStarted())
        return false;
    perl.write(input);
    perl.closeWriteChannel();
    // Waits with no limit; a die in the script gives a non-zero exit code and so false.
    perl.waitForFinished(-1);
    return perl.exitStatus() == QProcess::NormalExit && perl.exitCode() == 0;
}

} // namespace testsupport
