#!/usr/bin/env python3
"""Prints why each skipped test was skipped, from ctest's JUnit report.

Usage: tools/skipreasons/skipreasons.py REPORT.xml

ctest marks a test skipped by a line of its output and says no more; the reason, which GoogleTest
prints between its "Skipped" line and "[  SKIPPED ]", shows only in the test's output. A skip that
says no reason is named as such, so that none passes unseen. Prints nothing when none was skipped.
"""
import re
import sys
import xml.etree.ElementTree as ElementTree

SKIPPED_AT = re.compile(r'^.*:\d+: Skipped$')
SKIPPED_END = re.compile(r'^\[  SKIPPED \]')


def reason(output):
    """The message of the test's skip, its lines joined; empty when it gave none."""
    lines, inside = [], False
    for line in output.splitlines():
        if SKIPPED_AT.match(line):
            inside = True
        elif SKIPPED_END.match(line):
            break
        elif inside and line.strip():
            lines.append(line.strip())
    return ' '.join(lines)


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    try:
        report = ElementTree.parse(sys.argv[1])
    except (OSError, ElementTree.ParseError) as error:
        sys.exit(f'skipreasons: cannot read {sys.argv[1]}: {error}')
    skipped = [case for case in report.iter('testcase') if case.find('skipped') is not None]
    if not skipped:
        return
    print('\nSkipped tests and why:')
    for case in skipped:
        said = reason(case.findtext('system-out') or '')
        if not said:
            # ctest's own word where it did not run the test at all (its program was not built).
            ctest = case.find('skipped').get('message', '')
            said = '' if ctest == 'SKIP_REGULAR_EXPRESSION_MATCHED' else ctest
        print(f"  {case.get('name')}: {said or 'no reason given'}")


if __name__ == '__main__':
    main()
