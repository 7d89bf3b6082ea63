# kelotra-example.ps1: calls kelotra.dll from PowerShell and shows what a few
# commands of each family answer.
#
# The process's bitness picks the DLL, not Windows': 64-bit PowerShell
# ([Environment]::Is64BitProcess) loads x64\kelotra.dll, 32-bit PowerShell
# (the one under SysWOW64) x86\kelotra.dll, the release package's folders
# beside this script. A DLL of the other bitness throws
# BadImageFormatException at the first call.

$folder = if ([Environment]::Is64BitProcess) { 'x64' } else { 'x86' }
$dll = Join-Path $PSScriptRoot "$folder\kelotra.dll"

# One declaration per command used, all of the same form; the five unused
# arguments are pointer-sized (UIntPtr), the buffer is bytes the command fills.
$names = 'GetVersio', 'GetWinampDir', 'GetWinampVersion', 'GetTitle', 'GetPosition', 'GetTime', 'GetKhz',
    'GetVolume', 'GetMode', 'GetListPosition', 'GetListLength', 'GetListTitle'
$declarations = foreach ($name in $names) {
    "[DllImport(@""$dll"", CharSet = CharSet.Ansi, CallingConvention = CallingConvention.StdCall)]
    public static extern int ${name}(UIntPtr unused1, UIntPtr unused2, [In, Out] byte[] ioText,
                                     UIntPtr unused4, UIntPtr unused5, UIntPtr unused6);"
}
$declarations += '[DllImport("kernel32.dll")] public static extern uint GetACP();'
Add-Type -Namespace Kelotra -Name Native -MemberDefinition ($declarations -join "`n")

# The library's texts are in the ANSI code page (Encoding.Default is UTF-8 in PowerShell 7).
$ansi = [Text.Encoding]::GetEncoding([int][Kelotra.Native]::GetACP())

# Calls command $Name with $Argument in a 2,048-byte buffer and gives its result.
function Invoke-Kelotra([string] $Name, [string] $Argument = '') {
    $buffer = [byte[]]::new(2048)  # every result fits, with its NUL
    $bytes = $ansi.GetBytes($Argument)
    if ($bytes.Length -ge $buffer.Length) { throw "${Name}: the argument is longer than 2047 bytes" }
    [Array]::Copy($bytes, $buffer, $bytes.Length)
    $zero = [UIntPtr]::Zero
    [void][Kelotra.Native]::$Name($zero, $zero, $buffer, $zero, $zero, $zero)
    $ansi.GetString($buffer, 0, [Array]::IndexOf($buffer, [byte]0))
}

"library $(Invoke-Kelotra GetVersio)"
"folder  $(Invoke-Kelotra GetWinampDir)"
"player  $(Invoke-Kelotra GetWinampVersion)"
"state   $(Invoke-Kelotra GetTitle check) (0 not running, 1 stopped, 2 playing, 3 paused)"
"title   $(Invoke-Kelotra GetTitle)"
"time    $(Invoke-Kelotra GetPosition) of $(Invoke-Kelotra GetTime) s, $(Invoke-Kelotra GetKhz) kHz"
"volume  $(Invoke-Kelotra GetVolume)"
"shuffle $(Invoke-Kelotra GetMode shuffle)"
"entry   $(Invoke-Kelotra GetListPosition) of $(Invoke-Kelotra GetListLength): $(Invoke-Kelotra GetListTitle 1)"
