#!/usr/bin/env python3
"""Prints the include graph between the folders of src/ and fails when it has a cycle.

Each line names a folder and the folders it includes from; the folders that lie on a cycle are
listed at the end. Front-end and batch sub-folders (app/terminal, app/window, ...) count as their
top folder. Exit code 0 without a cycle, 1 with one.
"""
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([a-z_]+)/')


def folder_graph(src):
    graph = {}
    for root, _, files in os.walk(src):
        rel = os.path.relpath(root, src)
        if rel == '.':
            continue
        top = rel.split(os.sep)[0]
        deps = graph.setdefault(top, set())
        for name in files:
            if not name.endswith(('.h', '.cpp')):
                continue
            with open(os.path.join(root, name), encoding='utf-8', errors='replace') as f:
                for line in f:
                    m = INCLUDE.match(line)
                    if m and m.group(1) != top and os.path.isdir(os.path.join(src, m.group(1))):
                        deps.add(m.group(1))
    return graph


def strongly_connected(graph):
    """Tarjan's algorithm: the components with more than one folder are the cycles."""
    index, low, stack, on_stack, result = {}, {}, [], set(), []

    def visit(node):
        index[node] = low[node] = len(index)
        stack.append(node)
        on_stack.add(node)
        for dep in sorted(graph.get(node, ())):
            if dep not in index:
                visit(dep)
                low[node] = min(low[node], low[dep])
            elif dep in on_stack:
                low[node] = min(low[node], index[dep])
        if low[node] == index[node]:
            component = []
            while True:
                top = stack.pop()
                on_stack.discard(top)
                component.append(top)
                if top == node:
                    break
            if len(component) > 1:
                result.append(sorted(component))

    for node in sorted(graph):
        if node not in index:
            visit(node)
    return result


def main():
    src = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), '..', 'src')
    graph = folder_graph(src)
    for folder in sorted(graph):
        print(f"{folder}: {' '.join(sorted(graph[folder])) or '-'}")
    cycles = strongly_connected(graph)
    for cycle in cycles:
        print(f"cycle: {' '.join(cycle)}")
    if not cycles:
        print('no cycle')
    return 1 if cycles else 0


if __name__ == '__main__':
    sys.exit(main())
