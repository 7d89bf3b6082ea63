# kelotra-example.ps1: calls kelotra.dll from PowerShell and shows what a few
# commands of each family answer; with -Add FILE, it adds that file (a name
# in any letters) to the playlist first.
#
#   powershell -ExecutionPolicy Bypass -File kelotra-example.ps1 [-Add FILE] [-Package FOLDER]
#
# The process's bitness picks the DLL, not Windows': 64-bit PowerShell
# ([Environment]::Is64BitProcess) loads x64\kelotra.dll, 32-bit PowerShell
# (the one under SysWOW64) x86\kelotra.dll, from the release package's
# folders two levels up from this script's examples\powershell; copied
# elsewhere, pass -Package with the folder that holds them. A DLL of the
# other bitness throws BadImageFormatException at the first call.
param([string] $Add, [string] $Package = (Join-Path $PSScriptRoot '..\..'))

$folder = if ([Environment]::Is64BitProcess) { 'x64' } else { 'x86' }
$dll = [IO.Path]::GetFullPath((Join-Path $Package "$folder\kelotra.dll"))

# One declaration per command used, all of the same form; the five unused
# arguments are pointer-sized (UIntPtr), the buffer is bytes the command fills.
$names = 'GetVersio', 'GetWinampDirUtf8', 'GetWinampVersion', 'GetTitle', 'GetTitleUtf8', 'GetPosition',
    'GetTime', 'GetKhz', 'GetVolume', 'GetMode', 'GetListPosition', 'GetListLength', 'GetListTitleUtf8',
    'GetFileUtf8', 'SetListAddUtf8'
$declarations = foreach ($name in $names) {
    "[DllImport(@""$dll"", CharSet = CharSet.Ansi, CallingConvention = CallingConvention.StdCall)]
    public static extern int ${name}(UIntPtr unused1, UIntPtr unused2, [In, Out] byte[] ioText,
                                     UIntPtr unused4, UIntPtr unused5, UIntPtr unused6);"
}
$declarations += '[DllImport("kernel32.dll")] public static extern uint GetACP();'
Add-Type -Namespace Kelotra -Name Native -MemberDefinition ($declarations -join "`n")

# The commands' texts are in the ANSI code page (Encoding.Default is UTF-8 in
# PowerShell 7); the UTF-8 twins' (names ending in Utf8) in UTF-8, any letters.
$ansi = [Text.Encoding]::GetEncoding([int][Kelotra.Native]::GetACP())
$utf8 = [Text.UTF8Encoding]::new($false)

# Calls command $Name with $Argument in a 2,048-byte buffer and gives its result.
function Invoke-Kelotra([string] $Name, [string] $Argument = '') {
    $encoding = if ($Name.EndsWith('Utf8')) { $utf8 } else { $ansi }
    $buffer = [byte[]]::new(2048)  # every result fits, with its NUL
    $bytes = $encoding.GetBytes($Argument)
    if ($bytes.Length -ge $buffer.Length) { throw "${Name}: the argument is longer than 2047 bytes" }
    [Array]::Copy($bytes, $buffer, $bytes.Length)
    $zero = [UIntPtr]::Zero
    [void][Kelotra.Native]::$Name($zero, $zero, $buffer, $zero, $zero, $zero)
    $encoding.GetString($buffer, 0, [Array]::IndexOf($buffer, [byte]0))
}

# "900": no player, or a path that no route can carry.
if ($Add) { "add     $(Invoke-Kelotra SetListAddUtf8 $Add)" }
"library $(Invoke-Kelotra GetVersio)"
"folder  $(Invoke-Kelotra GetWinampDirUtf8)"
"player  $(Invoke-Kelotra GetWinampVersion)"
"state   $(Invoke-Kelotra GetTitle check) (0 not running, 1 stopped, 2 playing, 3 paused)"
"title   $(Invoke-Kelotra GetTitleUtf8)"
"time    $(Invoke-Kelotra GetPosition) of $(Invoke-Kelotra GetTime) s, $(Invoke-Kelotra GetKhz) kHz"
"volume  $(Invoke-Kelotra GetVolume)"
"shuffle $(Invoke-Kelotra GetMode shuffle)"
"entry   $(Invoke-Kelotra GetListPosition) of $(Invoke-Kelotra GetListLength): $(Invoke-Kelotra GetListTitleUtf8 1)"
"file    $(Invoke-Kelotra GetFileUtf8)"
