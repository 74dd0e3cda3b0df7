# Unity builds: several sources of one target compiled as one translation
# unit. Headers (the standard library, GoogleTest, the engine's own) make up
# most of each file's compile time, so a batch costs little more than one of
# its files. Files in a batch share one scope: file-local helpers need names
# of their own (in tests: a namespace named after the file).
#
# K5_UNITY=OFF compiles file by file (quicker to rebuild one changed file).
option(K5_UNITY "Compile sources in batches (unity build)" ON)

# k5_unity(<target> <batch size>): the batch size trades CPU (larger batches
# parse the headers fewer times) against parallel jobs and the cost of
# rebuilding a batch when one of its files changes.
function(k5_unity target batch)
  if(K5_UNITY)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${batch})
  endif()
endfunction()
