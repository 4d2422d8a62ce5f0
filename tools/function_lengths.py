#!/usr/bin/env python3
"""Measures the functions of C++ sources and fails when one is longer than its limit.

    tools/function_lengths.py [--limit N] [--limit-for NAME=N ...] [--longest K] PATH...

PATH is a source file or a folder (its .cpp and .h files, recursively). A function's length is
the count of lines from the first line of its declaration to its closing brace, both included,
as they stand in the file (comments and blank lines inside count too); lambdas and local classes
count as part of the function that holds them. Functions are found in code laid out by
clang-format: a body's braces at namespace or class level, after a parameter list.

Prints every function over its limit as FILE:LINE NAME LENGTH (limit N), then, with --longest,
the K longest functions. Exit code 0 when none is over its limit, 1 when one is, 2 for bad usage.
"""
import argparse
import os
import re
import sys

IDENTIFIER = re.compile(r'[A-Za-z_][A-Za-z0-9_:~]*')


def blanked(text):
    """The text with comments, literals and preprocessor lines turned into spaces (lines kept)."""
    out = []
    i, n = 0, len(text)
    line_start = True
    while i < n:
        c = text[i]
        if line_start and c == '#':
            # A preprocessor line, with its continuations.
            while i < n and text[i] != '\n':
                if text[i] == '\\' and i + 1 < n and text[i + 1] == '\n':
                    out.append(' \n')
                    i += 2
                    continue
                out.append(' ')
                i += 1
            continue
        if c == '/' and text.startswith('//', i):
            end = text.find('\n', i)
            end = n if end < 0 else end
            out.append(' ' * (end - i))
            i = end
            continue
        if c == '/' and text.startswith('/*', i):
            end = text.find('*/', i + 2)
            end = n if end < 0 else end + 2
            out.append(re.sub(r'[^\n]', ' ', text[i:end]))
            i = end
            continue
        raw = re.match(r'(?:u8|u|U|L)?R"([^()\\ ]{0,16})\(', text[i:i + 24])
        if raw and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == '_')):
            end = text.find(')' + raw.group(1) + '"', i + raw.end())
            end = n if end < 0 else end + len(raw.group(1)) + 2
            out.append('""' + re.sub(r'[^\n]', ' ', text[i + 2:end]))
            i = end
            continue
        if c in '"\'':
            # A digit separator (1'000) is no character literal.
            if c == "'" and i > 0 and text[i - 1].isalnum() and i + 1 < n and text[i + 1].isalnum():
                out.append(c)
                i += 1
                continue
            j = i + 1
            while j < n and text[j] != c and text[j] != '\n':
                j += 2 if text[j] == '\\' else 1
            out.append(c + ' ' * (min(j, n) - i - 1) + (c if j < n else ''))
            i = j + 1
            continue
        out.append(c)
        line_start = c == '\n' or (line_start and c in ' \t')
        i += 1
    return ''.join(out)


def top_level(head, chars):
    """Whether any of chars occurs in head outside parentheses, brackets and angle brackets."""
    depth = 0
    for k, c in enumerate(head):
        if c in '([<':
            depth += 1
        elif c in ')]>' and depth > 0:
            depth -= 1
        elif depth == 0 and c in chars:
            if c == '=' and (head[k - 1:k] in ('=', '!', '<', '>') or head[k + 1:k + 2] == '='):
                continue
            if c == '=' and head[:k].rstrip().endswith('operator'):
                continue
            return True
    return False


def function_name(head):
    at = head.find('(')
    if head.rstrip().startswith('operator') or 'operator' in head[:at + 1]:
        m = re.search(r'([A-Za-z_][A-Za-z0-9_:]*::)?operator\s*\S+?(?=\s*\()', head)
        if m:
            return m.group(0).replace(' ', '')
    names = IDENTIFIER.findall(head[:at])
    return names[-1] if names else '?'


def kind_of(head):
    """namespace, class, function or other for a brace at namespace or class level."""
    h = ' '.join(head.split())
    if re.search(r'\bnamespace\b', h) or h.startswith('extern "C"'):
        return 'namespace'
    if re.match(r'(template\s*<.*>\s*)?(class|struct|union|enum)\b', h) and not top_level(h, '='):
        return 'class'
    if top_level(h, '=') or '(' not in h:
        return 'other'
    return 'function'


def functions(path):
    """(line, name, length) of every function defined in the file."""
    with open(path, encoding='utf-8', errors='replace') as f:
        original = f.read()
    text = blanked(original)
    found = []
    stack = []  # the kinds of the open braces
    head_start = 0  # where the text before the next brace begins
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        in_function = any(k in ('function', 'other') for k in stack)
        if c == ';' or c == '}' or (c == '{' and in_function):
            if c == '}' and stack:
                stack.pop()
            elif c == '{':
                stack.append('block')
            head_start = i + 1
            i += 1
            continue
        if c != '{':
            i += 1
            continue
        head = text[head_start:i]
        kind = kind_of(head)
        inside_argument = head.count('(') > head.count(')')
        initialiser = re.search(r'\)[^()]*:[^:]', head) and re.search(r'[\w>]\s*$', head)
        if kind == 'function' and (inside_argument or initialiser):
            # Braces in a parameter's default value (T x = T{}) or around a member's value in a
            # constructor's initialiser list: the body, if any, comes after them.
            depth, j = 0, i
            while j < n:
                depth += {'{': 1, '}': -1}.get(text[j], 0)
                j += 1
                if depth == 0:
                    break
            i = j
            continue
        if kind in ('function', 'other'):
            depth, j = 0, i
            while j < n:
                depth += {'{': 1, '}': -1}.get(text[j], 0)
                if depth == 0:
                    break
                j += 1
            if kind == 'function':
                stripped = head.lstrip()
                start = head_start + (len(head) - len(stripped))
                first = text.count('\n', 0, start) + 1
                last = text.count('\n', 0, j) + 1
                found.append((first, function_name(' '.join(head.split())), last - first + 1))
            head_start = j + 1
            i = j + 1
            continue
        stack.append(kind)
        head_start = i + 1
        i += 1
    return found


def sources(paths):
    for path in paths:
        if os.path.isdir(path):
            for root, _, files in sorted(os.walk(path)):
                for name in sorted(files):
                    if name.endswith(('.cpp', '.h')):
                        yield os.path.join(root, name)
        else:
            yield path


def main():
    parser = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    parser.add_argument('paths', nargs='+')
    parser.add_argument('--limit', type=int, default=60)
    parser.add_argument('--limit-for', action='append', default=[], metavar='NAME=N')
    parser.add_argument('--longest', type=int, default=0, metavar='K')
    args = parser.parse_args()
    limits = {}
    for item in args.limit_for:
        name, _, number = item.partition('=')
        if not number.isdigit():
            parser.error('--limit-for takes NAME=N, not ' + item)
        limits[name] = int(number)
    every = []
    over = 0
    for path in sources(args.paths):
        for line, name, length in functions(path):
            every.append((length, path, line, name))
            limit = limits.get(name, args.limit)
            if length > limit:
                print('%s:%d %s %d lines (limit %d)' % (path, line, name, length, limit))
                over += 1
    if args.longest:
        print('The longest functions:')
        for length, path, line, name in sorted(every, reverse=True)[:args.longest]:
            print('%5d  %s:%d %s' % (length, path, line, name))
    if over == 0:
        print('%d functions, none over its limit' % len(every))
    return 1 if over else 0


if __name__ == '__main__':
    sys.exit(main())
