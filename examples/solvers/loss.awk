# The share of the eroded volume that a run lost, from its restart files at the start and the
# end (run from the run's folder):
#   awk -f loss.awk basin-0000000.rst2 basin-0000050.rst2
# The eroded volume is the sum of the lowering of every active node, the loss the fall of the
# summed elevations. Line 26 of a restart holds its count of fixed points; the node records
# follow them, and a masked node's record is all zeros with code 5.
FNR == 26 { nf = $1 }
FNR > 26 + nf && !/^ 0 0 0 0 0 5 0 0$/ {
  k = FNR
  if (FILENAME == ARGV[1]) z0[k] = $4
  else { d = $4 - z0[k]; if (d < 0) e -= d; n += d }
}
END {
  if (e > 0) {
    # A loss that rounds to zero is printed without a sign: a conserving solver's summed
    # elevations may end 1e-9 higher (the restarts' precision), which would read "-0.00".
    lost = sprintf("%.2f", -100 * n / e)
    if (lost + 0 == 0) lost = sprintf("%.2f", 0)
    printf "eroded %.4g lost %s %%\n", e, lost
  } else print "nothing eroded: no loss to give"
}
