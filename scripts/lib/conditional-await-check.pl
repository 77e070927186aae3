#!/usr/bin/perl
# Refuses a co_await inside a conditional expression (`c ? co_await a : b`, `co_await a ? b : c`):
# g++ 12 runs the awaits of both arms. Reads the C++ files named on the command line, prints
# "file:line: ..." for each such await and exits 1 when it found one.
#
# The files are read as tokens with comments, string and character literals blanked out (lines kept).
# For each `?`, the conditional expression spans, at the `?`'s bracket depth, back to the start of its
# condition and forward over both arms to the end of the third operand; an await at that depth or deeper
# inside those spans counts, one inside a braced body (a lambda's) does not.
use strict;
use warnings;

my $found = 0;

sub blank_literals {
    my ($text) = @_;
    my $keep_newlines = sub { my $s = shift; $s =~ s/[^\n]/ /g; $s };
    $text =~ s{
        (//[^\n]*)                              # line comment
      | (/\*.*?\*/)                             # block comment
      | (R"([^(\s]*)\(.*?\)\4")                 # raw string
      | ("(?:\\.|[^"\\\n])*")                   # string
      | ('(?:\\.|[^'\\\n])+')                   # character
    }{ $keep_newlines->($&) }gsex;
    return $text;
}

sub tokens {
    my ($text) = @_;
    my @tokens;
    my $line = 1;
    while ($text =~ m{\G(?:(\n)|([ \t\r\f]+)|(::|->|[A-Za-z_]\w*|\d[\w.']*|.))}gs) {
        if (defined $1) { ++$line; next; }
        next if defined $2;
        push @tokens, [$3, $line];
    }
    return @tokens;
}

my %opening = map { $_ => 1 } ('(', '[', '{');
my %closing = map { $_ => 1 } (')', ']', '}');
# Tokens that end a condition when read backwards at the `?`'s depth: they bind more loosely than `?:`.
my %condition_start = map { $_ => 1 } (';', ',', '=', '+=', '-=', '*=', '/=', '%=', '&=', '|=', '^=',
    'return', 'co_return', 'co_yield', 'throw', '?', ':', 'case');

sub check_file {
    my ($file) = @_;
    open(my $handle, '<', $file) or die "cannot read $file: $!";
    local $/;
    my $text = <$handle>;
    close($handle);
    my @tokens = tokens(blank_literals($text));
    # Compound assignments arrive as two tokens; joined here so `x += c ? a : b` reads as one.
    for (my $i = 0; $i + 1 < @tokens; ++$i) {
        if ($tokens[$i][0] =~ m{^[-+*/%&|^]$} && $tokens[$i + 1][0] eq '=') {
            $tokens[$i][0] .= '=';
            splice(@tokens, $i + 1, 1);
        }
    }
    my @depth;
    my $level = 0;
    for my $i (0 .. $#tokens) {
        my $token = $tokens[$i][0];
        --$level if $closing{$token};
        $depth[$i] = $level;
        ++$level if $opening{$token};
    }
    my %reported;
    for my $q (0 .. $#tokens) {
        next unless $tokens[$q][0] eq '?';
        my $d = $depth[$q];
        my ($first, $last) = ($q, $q);
        my $after_parenthesis = -1;
        for (my $i = $q - 1; $i >= 0; --$i) {
            last if $depth[$i] < $d;
            my $token = $tokens[$i][0];
            if ($depth[$i] == $d) {
                last if $condition_start{$token} || $token eq '}' || $token eq 'else' || $token eq 'do';
                $after_parenthesis = $i if $token eq ')';
                if ($token =~ /^(?:if|while|for|switch)$/) {
                    # the statement's own parenthesis is not part of the expression after it
                    $first = $after_parenthesis + 1 if $after_parenthesis >= 0;
                    last;
                }
            }
            $first = $i;
        }
        my $nested = 0;
        for (my $i = $q + 1; $i <= $#tokens; ++$i) {
            last if $depth[$i] < $d;
            my $token = $tokens[$i][0];
            if ($depth[$i] == $d) {
                last if $token eq ';' || $token eq ',' || $token eq '}';
                if ($token eq '?') { ++$nested; }
                elsif ($token eq ':') { --$nested if $nested > 0; }
            }
            $last = $i;
        }
        my $braces = 0;
        for my $i ($first .. $last) {
            my $token = $tokens[$i][0];
            if ($token eq '{') { ++$braces; next; }
            if ($token eq '}') { --$braces; next; }
            next unless $token eq 'co_await' && $braces == 0;
            my $line = $tokens[$i][1];
            next if $reported{$line}++;
            print "$file:$line: co_await inside a conditional expression (g++ 12 runs the awaits of both arms); use if/else\n";
            $found = 1;
        }
    }
}

check_file($_) for @ARGV;
exit($found ? 1 : 0);
